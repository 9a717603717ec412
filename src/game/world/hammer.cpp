/*
 * Cuts the velocity of a car entering the volume to 70 percent, after playing the collision sound
 * at its full incoming speed.
 */
#include "game/world/hammer.h"

#include <glm/geometric.hpp>

#include "engine/physics/components/rigidbody.h"
#include "game/car/car.h"

SM_DEFINE_COMPONENT(Hammer) {}

void Hammer::OnCarTrigger(Car& car, engine::Collider& /*collider*/) {
    engine::Rigidbody* rb = car.Rigidbody();
    if (!rb) return;
    const glm::vec3 v = rb->velocity();
    car.PlayCollisionSound(glm::length(v), 2.0f);
    rb->SetVelocity(v * 0.7f);
}

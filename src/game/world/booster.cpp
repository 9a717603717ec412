#include "game/world/booster.h"

#include "engine/base/maths.h"
#include "engine/physics/components/rigidbody.h"

SM_DEFINE_COMPONENT(Booster) { f("_boostPower", &Booster::_boostPower); }

void Booster::OnBoost(engine::Rigidbody& rigidbody) {
    const glm::vec3 forward = transform().forward();
    const glm::vec3 v = rigidbody.velocity();
    const glm::vec3 target = forward * glm::length(v);
    // At most 0.2 m/s of turn per step, so a car entering at an angle is eased in.
    const glm::vec3 delta = target - v;
    const float distance = glm::length(delta);
    rigidbody.SetVelocity(distance <= 0.2f ? target : v + delta / distance * 0.2f);
    rigidbody.AddForce(forward * _boostPower, engine::ForceMode::Acceleration);
}

/*
 * Handles a car meeting one piece of the block: it slows the car, raises dust, shatters the
 * piece's meshes and disables its collider. The last car and time are kept between calls to tell a
 * burst from a new hit.
 */
#include "game/world/concrete_block.h"

#include "engine/anim/fracture.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/render/components/mesh_renderer.h"
#include "game/car/car.h"
#include "game/world/particles.h"

SM_DEFINE_COMPONENT(ConcreteBlock) {}

namespace {
// Pieces fly on with a share of the car's speed.
constexpr float kCarry = 0.35f;

void ShatterMeshes(GameObject& object, const glm::vec3& push) {
    if (object.GetComponent<engine::MeshRenderer>()) engine::fracture::Shatter(object, push);
    for (int i = 0; i < object.transform().childCount(); ++i)
        ShatterMeshes(object.transform().GetChild(i)->gameObject(), push);
}
}  // namespace

void ConcreteBlock::OnCarTrigger(Car& car, engine::Collider& part) {
    const float now = static_cast<float>(Time::time());
    // Each piece renews the time, so the window slides: pieces at 0, 0.15 and 0.3 s slow the car
    // once.
    const bool sameBurst = _lastBreakCar.Get() == &car && now - _lastTriggerTime <= 0.2f;
    engine::Rigidbody* rb = car.Rigidbody();
    if (!sameBurst && rb) rb->SetVelocity(rb->velocity() * 0.7f);
    _lastBreakCar.Reset(&car);
    _lastTriggerTime = now;
    const glm::vec3 point = part.ClosestPoint(car.transform().position() + glm::vec3(0, 1, 0));
    if (Particles* particles = Particles::Instance()) particles->CollisionDust(point);
    // The velocity is read after the slowdown: a car at 20 drops to 14 and pushes the pieces at
    // 4.9.
    ShatterMeshes(part.gameObject(), rb ? rb->velocity() * kCarry : glm::vec3(0.0f));
    part.SetEnabled(false);  // a piece is met only once
}

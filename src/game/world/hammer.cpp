/*
 * Runs a self-renewing swing timer and applies the blow when a car or a loose panel enters the
 * hammer. Awake starts the chain only if an animator is found; without one both trigger handlers
 * return at once.
 */
#include "game/world/hammer.h"

#include "engine/anim/animator.h"
#include "engine/base/maths.h"
#include "engine/physics/components/rigidbody.h"
#include "game/car/car.h"
#include "game/core/delayed_call.h"
#include "game/world/car_effects.h"
#include "game/world/car_part.h"
#include "game/world/inert_piece.h"
#include "game/world/particles.h"

SM_DEFINE_COMPONENT(Hammer) { f("_hitInterval", &Hammer::_hitInterval); }

void Hammer::Awake() {
    _animator.Reset(gameObject().GetComponentInChildren<engine::Animator>(true));
    if (!_animator) {
        ReportInertPiece(*this, "animator among its children");
        return;
    }
    _nextHit = DelayedCall(
        _hitInterval, [this] { Hit(); }, true);
}

// The pending call captures this, so it must not outlive the component.
void Hammer::OnDestroy() { _nextHit.Kill(); }

void Hammer::Hit() {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("hit");
    // Each call schedules just one successor, so an extra call to Hit from outside would replace
    // the handle of the pending one.
    _nextHit = DelayedCall(
        _hitInterval, [this] { Hit(); }, true);
}

void Hammer::OnCarTrigger(Car& car, engine::Collider& collider) {
    if (!_animator) return;
    engine::Rigidbody* rb = car.Rigidbody();
    if (!rb) return;
    // Kept from before the slowdown so that the sound follows the full impact speed: at 20 it is
    // played for 20, while the car goes on at 14.
    const glm::vec3 v = rb->velocity();
    car.PlayCollisionSound(glm::length(v), 2.0f);
    rb->SetVelocity(v * 0.7f);
    const glm::vec3 point = collider.ClosestPoint(car.transform().position() + glm::vec3(0, 1, 0));
    if (Particles* particles = Particles::Instance()) particles->CollisionDust(point);
    // Bolted panels ride on the car's own body; the blow reaches the ones facing it.
    if (CarEffects* effects = car.gameObject().GetComponent<CarEffects>())
        effects->ForBoltedPartsNear(collider, PanelReach,
                                    [this](CarPart& part) { OnCarPartTrigger(part); });
}

void Hammer::OnCarPartTrigger(CarPart& carPart) {
    if (!_animator) return;
    // Just over half of a panel's starting health of 100, the share at which it comes loose.
    carPart.SetDamage(51.0f);
}

/*
 * Cuts a car's velocity to 0.7 when it breaks a piece, then disables that piece's collider.
 */
#include "game/world/concrete_block.h"

#include "engine/physics/components/collider.h"
#include "engine/physics/components/rigidbody.h"
#include "game/car/car.h"

SM_DEFINE_COMPONENT(ConcreteBlock) {}

void ConcreteBlock::OnCarTrigger(Car& car, engine::Collider& part) {
    const float now = static_cast<float>(Time::time());
    const bool sameBurst = _lastBreakCar.Get() == &car && now - _lastTriggerTime <= 0.2f;
    if (!sameBurst)
        if (engine::Rigidbody* rb = car.Rigidbody()) rb->SetVelocity(rb->velocity() * 0.7f);
    _lastBreakCar.Reset(&car);
    // Refreshed on each hit, so pieces at 0, 0.15 and 0.3 s count as one burst.
    _lastTriggerTime = now;
    part.SetEnabled(false);  // a piece is met only once
}

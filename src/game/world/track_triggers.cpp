/*
 * Installs one handler per trigger tag on `Car`, each of which looks for its track piece on the
 * trigger's object or its parents and does nothing if none is found.
 */
#include "game/world/track_triggers.h"

#include "game/car/car.h"
#include "game/world/booster.h"
#include "game/world/concrete_block.h"
#include "game/world/hammer.h"
#include "game/world/trampoline.h"

void RegisterTrackTriggers() {
    // Boosters use the stay trigger because they act on a car for as long as it is inside; the
    // other pieces act once, on entry.
    Car::SetStayTrigger(Car::BoosterTag, [](Car& car, engine::Collider& trigger) {
        if (auto* booster = trigger.gameObject().GetComponentInParent<Booster>())
            if (engine::Rigidbody* rb = car.Rigidbody()) booster->OnBoost(*rb);
    });
    Car::SetEnterTrigger(Car::TrampolineTag, [](Car& car, engine::Collider& trigger) {
        if (auto* trampoline = trigger.gameObject().GetComponentInParent<Trampoline>())
            if (engine::Rigidbody* rb = car.Rigidbody()) trampoline->OnCarTrigger(*rb);
    });
    // Hammers and blocks also get the collider, so they can tell which volume was hit.
    Car::SetEnterTrigger(Car::HammerTag, [](Car& car, engine::Collider& trigger) {
        if (auto* hammer = trigger.gameObject().GetComponentInParent<Hammer>())
            hammer->OnCarTrigger(car, trigger);
    });
    Car::SetEnterTrigger(Car::ConcreteBlockTag, [](Car& car, engine::Collider& trigger) {
        if (auto* block = trigger.gameObject().GetComponentInParent<ConcreteBlock>())
            block->OnCarTrigger(car, trigger);
    });
}

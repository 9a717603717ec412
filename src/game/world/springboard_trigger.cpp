/*
 * Finds the springboard on its own object or a parent and passes it each reported car with this
 * gate's `_id`; without a springboard, cars are ignored.
 */
#include "game/world/springboard_trigger.h"

#include "game/world/inert_piece.h"
#include "game/world/springboard.h"

SM_DEFINE_COMPONENT(SpringboardTrigger) { f("_id", &SpringboardTrigger::_id); }

void SpringboardTrigger::Awake() {
    _springboard.Reset(gameObject().GetComponentInParent<Springboard>());
    if (!_springboard) ReportInertPiece(*this, "Springboard on itself or above it");
}

void SpringboardTrigger::OnCarTrigger(Car& car) {
    if (Springboard* springboard = _springboard.Get()) springboard->CarTrigger(car, _id);
}

/*
 * Pushes the entering body along the pad's current up axis, so a tilted pad also throws it
 * sideways.
 */
#include "game/world/trampoline.h"

#include "engine/physics/components/rigidbody.h"

SM_DEFINE_COMPONENT(Trampoline) { f("_boostPower", &Trampoline::_boostPower); }

void Trampoline::OnCarTrigger(engine::Rigidbody& rb) {
    rb.AddForce(transform().up() * _boostPower, engine::ForceMode::Acceleration);
}

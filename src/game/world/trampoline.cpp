/*
 * Throws a body along the pad's own up axis, so a tilted pad throws at a slant; a pad without an
 * animator neither throws nor animates.
 */
#include "game/world/trampoline.h"

#include "engine/anim/animator.h"
#include "engine/physics/components/rigidbody.h"
#include "game/world/inert_piece.h"

SM_DEFINE_COMPONENT(Trampoline) { f("_boostPower", &Trampoline::_boostPower); }

void Trampoline::Awake() {
    _animator.Reset(gameObject().GetComponent<engine::Animator>());
    if (!_animator) ReportInertPiece(*this, "animator");
}

void Trampoline::OnCarTrigger(engine::Rigidbody& rb) {
    if (!_animator) return;
    rb.AddForce(transform().up() * _boostPower, engine::ForceMode::Acceleration);
    _animator->SetTrigger("boost");
}

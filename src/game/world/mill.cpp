/*
 * Finds the animator among the mill's children and sets its playback speed once; without one it
 * logs a warning and stops.
 */
#include "game/world/mill.h"

#include "engine/anim/animator.h"
#include "game/world/inert_piece.h"

SM_DEFINE_COMPONENT(Mill) { f("_rotateSpeed", &Mill::_rotateSpeed); }

void Mill::Awake() {
    _animator.Reset(gameObject().GetComponentInChildren<engine::Animator>(true));
    if (!_animator) {
        ReportInertPiece(*this, "animator among its children");
        return;
    }
    _animator->speed = _rotateSpeed;
}

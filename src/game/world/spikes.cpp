/*
 * Cycles the spikes with a chain of single delayed calls: `Awake` queues `Open`, then `Open` and
 * `Close` each queue the other. `_next` holds the one pending step, and without an animator the
 * chain never starts.
 */
#include "game/world/spikes.h"

#include "engine/anim/animator.h"
#include "game/core/delayed_call.h"
#include "game/world/inert_piece.h"

SM_DEFINE_COMPONENT(Spikes) {
    f("_openInterval", &Spikes::_openInterval);
    f("_openHoldTime", &Spikes::_openHoldTime);
}

void Spikes::Awake() {
    _animator.Reset(gameObject().GetComponentInChildren<engine::Animator>(true));
    if (!_animator) {
        ReportInertPiece(*this, "animator among its children");
        return;
    }
    _next = DelayedCall(
        _openInterval, [this] { Open(); }, true);
}

// The pending call captures `this`, so it must not outlive the component.
void Spikes::OnDestroy() { _next.Kill(); }

void Spikes::Open() {
    _open = true;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("open");
    _next = DelayedCall(
        _openHoldTime, [this] { Close(); }, true);
}

void Spikes::Close() {
    _open = false;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("close");
    _next = DelayedCall(
        _openInterval, [this] { Open(); }, true);
}

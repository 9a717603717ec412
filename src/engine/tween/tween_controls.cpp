/*
 * Implements the chained settings, the controls and the queries for both handle types. Settings
 * write straight into the tween's slot, while From and the controls go through the player. Each
 * call looks its tween up anew through the handle's reference, which yields null once the tween is
 * gone, so no slot pointer is kept between calls. Settings that alter when or how long a tween
 * runs ask TimingFixed first.
 */
#include "engine/tween/tween_controls.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_player.h"

namespace engine {

namespace {

// Logs as well as answering, so call it only when about to change timing. The sequence copied the
// tween's delay and length into its own item when adding it, and a later change here would no
// longer match that copy.
bool TimingFixed(const detail::TweenSlot& s) {
    if (s.parent == detail::NoSlot) return false;
    Log::Warning("tween: the timing of a tween inside a sequence is fixed when it is added");
    return true;
}

}  // namespace

template <typename Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
    // The ease stays settable on a nested tween, because it bends the values without changing the
    // length its sequence has reserved.
    if (detail::TweenSlot* s = _ref.Slot()) s->ease = ease;
    return Me();
}

template <typename Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    detail::TweenSlot* s = _ref.Slot();
    // Negative, NaN and infinite delays all become 0, since a NaN fails the comparison.
    if (s && !TimingFixed(*s)) s->delay = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
    return Me();
}

template <typename Self>
Self& TweenControls<Self>::SetLoops(int count, LoopType type) {
    detail::TweenSlot* s = _ref.Slot();
    if (s && !TimingFixed(*s)) {
        // Stored counts are -1 or at least 1: -5 becomes -1 and 0 becomes 1, so loops < 0 is the
        // test for endless.
        s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        s->loopType = type;
    }
    return Me();
}

template <typename Self>
Self& TweenControls<Self>::SetUpdate(UpdateKind kind, bool ignoreTimeScale) {
    detail::TweenSlot* s = _ref.Slot();
    if (s && !TimingFixed(*s)) {
        s->update = kind;
        s->ignoreTimeScale = ignoreTimeScale;
    }
    return Me();
}

template <typename Self>
Self& TweenControls<Self>::SetUpdate(bool ignoreTimeScale) {
    detail::TweenSlot* s = _ref.Slot();
    if (s && !TimingFixed(*s)) s->ignoreTimeScale = ignoreTimeScale;
    return Me();
}

template <typename Self>
Self& TweenControls<Self>::SetTarget(const void* target) {
    if (detail::TweenSlot* s = _ref.Slot()) s->target = target;
    return Me();
}

template <typename Self>
Self& TweenControls<Self>::SetId(int id) {
    if (detail::TweenSlot* s = _ref.Slot()) {
        // idKind records which of the two id fields was set last; the other field keeps its old
        // content.
        s->idKind = detail::IdKind::Number;
        s->numberId = id;
    }
    return Me();
}

template <typename Self>
Self& TweenControls<Self>::SetId(std::string_view id) {
    if (detail::TweenSlot* s = _ref.Slot()) {
        s->idKind = detail::IdKind::Text;
        s->textId.assign(id);
    }
    return Me();
}

template <typename Self>
Self& TweenControls<Self>::SetRelative(bool relative) {
    // Read when the end points are worked out, at startup or in From, so a change after that has
    // no effect.
    if (detail::TweenSlot* s = _ref.Slot()) s->relative = relative;
    return Me();
}

template <typename Self>
Self& TweenControls<Self>::From(bool relative) {
    if (detail::TweenPlayer* p = _ref.Live()) p->ApplyFrom(_ref.index, relative);
    return Me();
}

template <typename Self>
Self& TweenControls<Self>::OnStart(Callback callback) {
    // Replaces an earlier callback rather than adding to it, as the other On setters do.
    if (detail::TweenSlot* s = _ref.Slot()) s->onStart = std::move(callback);
    return Me();
}

template <typename Self>
Self& TweenControls<Self>::OnUpdate(Callback callback) {
    if (detail::TweenSlot* s = _ref.Slot()) s->onUpdate = std::move(callback);
    return Me();
}

template <typename Self>
Self& TweenControls<Self>::OnStepComplete(Callback callback) {
    if (detail::TweenSlot* s = _ref.Slot()) s->onStepComplete = std::move(callback);
    return Me();
}

template <typename Self>
Self& TweenControls<Self>::OnComplete(Callback callback) {
    if (detail::TweenSlot* s = _ref.Slot()) s->onComplete = std::move(callback);
    return Me();
}

template <typename Self>
Self& TweenControls<Self>::OnKill(Callback callback) {
    if (detail::TweenSlot* s = _ref.Slot()) s->onKill = std::move(callback);
    return Me();
}

template <typename Self>
void TweenControls<Self>::Kill(bool complete) {
    if (detail::TweenPlayer* p = _ref.Live()) p->Kill(_ref.index, complete);
}

template <typename Self>
void TweenControls<Self>::Complete() {
    if (detail::TweenPlayer* p = _ref.Live()) p->Complete(_ref.index);
}

template <typename Self>
void TweenControls<Self>::Rewind() {
    if (detail::TweenPlayer* p = _ref.Live()) p->Rewind(_ref.index);
}

template <typename Self>
void TweenControls<Self>::Restart() {
    if (detail::TweenPlayer* p = _ref.Live()) p->Restart(_ref.index);
}

template <typename Self>
void TweenControls<Self>::Pause() {
    if (detail::TweenPlayer* p = _ref.Live()) p->SetPaused(_ref.index, true);
}

template <typename Self>
void TweenControls<Self>::Play() {
    if (detail::TweenPlayer* p = _ref.Live()) p->SetPaused(_ref.index, false);
}

template <typename Self>
bool TweenControls<Self>::IsActive() const {
    return _ref.Live() != nullptr;
}

template <typename Self>
bool TweenControls<Self>::IsPlaying() const {
    detail::TweenPlayer* p = _ref.Live();
    if (!p) return false;
    // A nested tween plays while every sequence around it does.
    const detail::TweenSlot* s = &p->Pool().Slot(_ref.index);
    if (s->complete) return false;
    for (; s; s = s->parent == detail::NoSlot ? nullptr : &p->Pool().Slot(s->parent))
        if (s->paused) return false;
    return true;
}

template <typename Self>
float TweenControls<Self>::Elapsed(bool includeLoops) const {
    const detail::TweenSlot* s = _ref.Slot();
    if (!s) return 0.0f;
    // With a duration of 2, one finished cycle and 0.5 into the next, this gives 2.5; without
    // loops the answer is 0.5.
    if (includeLoops) return detail::TweenPlayer::Position(*s);
    return s->complete ? s->duration : s->loopTime;
}

template <typename Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
    const detail::TweenSlot* s = _ref.Slot();
    if (!s) return 0.0f;
    return includeLoops ? detail::TweenPlayer::FullLength(*s) : s->duration;
}

template <typename Self>
int TweenControls<Self>::CompletedLoops() const {
    const detail::TweenSlot* s = _ref.Slot();
    return s ? s->completedLoops : 0;
}

// The member bodies are defined only here, so each handle type needs its instantiation at this
// point; tween.h declares the one for Tween extern and relies on it.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

}  // namespace engine

/*
 * Forwards each building call on a sequence handle to an editor working on the scheduler's pool.
 * The handle keeps no timeline of its own, only a reference to a slot, so all placement is left to
 * the editor. Each method returns the handle itself, so a chain runs on even when an edit was
 * ignored.
 */
#include "engine/tween/sequence.h"

#include <utility>

#include "engine/tween/sequence_editor.h"
#include "engine/tween/tween_player.h"

namespace engine {

namespace {

// Edits go through the sequence's own slot; a dead sequence ignores them.
template <typename Edit>
void EditSequence(const detail::TweenRef& ref, Edit edit) {
    // With no live player the edit never runs, so neither the tween nor the callback given to it
    // is used.
    detail::TweenPlayer* p = ref.Live();
    if (!p) return;
    // The editor lives for this one call, and the edit finishes before it returns; that is why the
    // lambdas below may capture their arguments by reference.
    detail::SequenceEditor editor(p->Pool(), ref.index);
    edit(editor);
}

// A tween from another scheduler cannot join; it reads as dead here.
bool SameScheduler(const detail::TweenRef& a, const detail::TweenRef& b) {
    return a.player == b.player;
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    const detail::TweenRef& t = tween.Ref();
    EditSequence(_ref, [&](detail::SequenceEditor& e) {
        // An index means something only within its own scheduler's pool, where the same number
        // could name an unrelated tween. A foreign tween is therefore passed with generation 0 in
        // place of its own.
        e.Append(t.index, SameScheduler(_ref, t) ? t.generation : 0);
    });
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    const detail::TweenRef& t = tween.Ref();
    EditSequence(_ref, [&](detail::SequenceEditor& e) {
        e.Prepend(t.index, SameScheduler(_ref, t) ? t.generation : 0);
    });
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    const detail::TweenRef& t = tween.Ref();
    EditSequence(_ref, [&](detail::SequenceEditor& e) {
        e.Join(t.index, SameScheduler(_ref, t) ? t.generation : 0);
    });
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    const detail::TweenRef& t = tween.Ref();
    EditSequence(_ref, [&](detail::SequenceEditor& e) {
        e.Insert(atSeconds, t.index, SameScheduler(_ref, t) ? t.generation : 0);
    });
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    EditSequence(_ref, [&](detail::SequenceEditor& e) { e.AppendInterval(seconds); });
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    EditSequence(_ref, [&](detail::SequenceEditor& e) { e.PrependInterval(seconds); });
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    // The callback is moved inside the edit, so it is handed over only when the sequence is live.
    EditSequence(_ref, [&](detail::SequenceEditor& e) { e.AppendCallback(std::move(callback)); });
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
    EditSequence(
        _ref, [&](detail::SequenceEditor& e) { e.InsertCallback(atSeconds, std::move(callback)); });
    return *this;
}

}  // namespace engine

/*
 * Places tweens, gaps and callbacks on one sequence slot in the pool, keeping its items sorted by
 * start time and its duration at or past the end of each. Tween edits first claim the child
 * through Adopt, which hands back its delay and length, and then Place or Shift updates the
 * timeline. Append and Join differ only in the time they pass to Insert: the current end, or
 * lastInsertTime, which is the place of the latest tween or gap.
 */
#include "engine/tween/sequence_editor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/log.h"

namespace engine::detail {

namespace {

// A NaN fails the comparison, so negative, NaN and infinite times all become 0.
float SafeTime(float t) { return t > 0.0f && std::isfinite(t) ? t : 0.0f; }

}  // namespace

bool SequenceEditor::Editable() {
    const TweenSlot& s = Sequence();
    if (s.started) {
        Log::Warning("tween: a sequence cannot be changed once it has started playing");
        return false;
    }
    if (s.parent != NoSlot) {
        Log::Warning("tween: a sequence cannot be changed once it is inside another sequence");
        return false;
    }
    return !s.dying;
}

bool SequenceEditor::Adopt(std::uint32_t child, std::uint32_t generation, float& delay,
                           float& length) {
    if (!_pool.Alive(child, generation) || _pool.Slot(child).dying) {
        Log::Warning("tween: a tween that is no longer active cannot join a sequence");
        return false;
    }
    if (child == _sequence) {
        Log::Warning("tween: a sequence cannot contain itself");
        return false;
    }
    TweenSlot& c = _pool.Slot(child);
    if (c.parent != NoSlot) {
        Log::Warning("tween: a tween can be inside only one sequence");
        return false;
    }
    if (c.started) {
        Log::Warning("tween: a tween that has started playing cannot join a sequence");
        return false;
    }
    // The refusals all come before this first write, so a rejected child keeps its loops and
    // parent.
    if (c.loops < 0) {
        Log::Warning("tween: endless loops inside a sequence play once");
        c.loops = 1;
    }
    c.parent = _sequence;
    delay = c.delay;
    length = c.duration * static_cast<float>(c.loops);
    return true;
}

void SequenceEditor::Place(SequenceItem item) {
    TweenSlot& s = Sequence();
    s.duration = std::max(s.duration, item.start + item.length);
    // upper_bound puts a new item after others with the same start, so equal times play in the
    // order they were added. Playback stops at the first item past its time and needs this
    // sorting.
    const auto at = std::upper_bound(
        s.items.begin(), s.items.end(), item.start,
        [](float start, const SequenceItem& other) { return start < other.start; });
    s.items.insert(at, std::move(item));
}

void SequenceEditor::Shift(float by) {
    TweenSlot& s = Sequence();
    for (SequenceItem& item : s.items) item.start += by;
    s.duration += by;
}

void SequenceEditor::Append(std::uint32_t child, std::uint32_t generation) {
    if (Editable()) Insert(Sequence().duration, child, generation);
}

void SequenceEditor::Join(std::uint32_t child, std::uint32_t generation) {
    if (Editable()) Insert(Sequence().lastInsertTime, child, generation);
}

void SequenceEditor::Insert(float at, std::uint32_t child, std::uint32_t generation) {
    float delay = 0.0f;
    float length = 0.0f;
    if (!Editable() || !Adopt(child, generation, delay, length)) return;
    at = SafeTime(at);
    Sequence().lastInsertTime = at;
    // A nested tween's own delay still holds: it starts that much after its place.
    Place({child, generation, at + delay, length, {}});
}

void SequenceEditor::Prepend(std::uint32_t child, std::uint32_t generation) {
    float delay = 0.0f;
    float length = 0.0f;
    if (!Editable() || !Adopt(child, generation, delay, length)) return;
    // Prepending a child with delay 0.5 and length 2 first moves the rest later by 2.5, so the new
    // front item at 0.5 keeps the list sorted.
    Shift(delay + length);
    Sequence().lastInsertTime = 0.0f;
    TweenSlot& s = Sequence();
    s.items.insert(s.items.begin(), SequenceItem{child, generation, delay, length, {}});
}

void SequenceEditor::AppendInterval(float seconds) {
    if (!Editable()) return;
    TweenSlot& s = Sequence();
    // Taken before the gap is added: with a duration of 2 and a gap of 1, a following Join places
    // at 2 and an Append at 3.
    s.lastInsertTime = s.duration;
    s.duration += SafeTime(seconds);
}

void SequenceEditor::PrependInterval(float seconds) {
    if (!Editable()) return;
    Shift(SafeTime(seconds));
    Sequence().lastInsertTime = 0.0f;
}

void SequenceEditor::AppendCallback(Callback callback) {
    if (Editable()) InsertCallback(Sequence().duration, std::move(callback));
}

void SequenceEditor::InsertCallback(float at, Callback callback) {
    if (!Editable()) return;
    // lastInsertTime stays as it was, so a Join after a callback still lines up with the latest
    // tween or gap.
    Place({NoSlot, 0, SafeTime(at), 0.0f, std::move(callback)});
}

}  // namespace engine::detail

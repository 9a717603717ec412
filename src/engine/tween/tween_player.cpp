/*
 * Moves tweens through time and writes their values. Advance gives each running top-level tween
 * its share of the frame through Step, which starts it on first use, plays out cycle ends, renders
 * and finishes it. Render turns a cycle time into a value to assign or, for a sequence, into a
 * walk over its items, which drives nested tweens back through Step or MoveBack. Callbacks run in
 * the middle of this and may kill the tween, so most steps return a bool, and on false the caller
 * leaves without touching the slot again.
 */
#include "engine/tween/tween_player.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>

#include "engine/base/log.h"
#include "engine/tween/tween_motion.h"

namespace engine::detail {

namespace {

constexpr float Forever = std::numeric_limits<float>::infinity();

// A frame loop hiccup (negative, NaN or infinite delta) must not throw tweens
// around; it counts as no time at all.
float SafeDelta(float dt) { return dt > 0.0f && std::isfinite(dt) ? dt : 0.0f; }

bool IsValue(TweenKind kind) { return kind == TweenKind::Value || kind == TweenKind::Rotation; }

glm::vec4 RelativeEnd(TweenKind kind, const glm::vec4& from, const glm::vec4& by) {
    return kind == TweenKind::Rotation ? ComposeRotation(from, by) : from + by;
}

}  // namespace

float TweenPlayer::Position(const TweenSlot& s) {
    // A finished tween holds completedLoops equal to loops and a full loopTime, so the sum below
    // would count a cycle too many: three loops of 2 would give 8 instead of 6.
    if (s.complete) return FullLength(s);
    return static_cast<float>(s.completedLoops) * s.duration + s.loopTime;
}

float TweenPlayer::FullLength(const TweenSlot& s) {
    if (s.loops < 0) return Forever;
    return s.duration * static_cast<float>(s.loops);
}

void TweenPlayer::Advance(UpdateKind kind, float scaledDt, float unscaledDt) {
    if (_pool.Advancing()) {
        Log::Warning("tween: Advance called from inside a tween callback; ignored");
        return;
    }
    scaledDt = SafeDelta(scaledDt);
    unscaledDt = SafeDelta(unscaledDt);
    _pool.BeginAdvance();
    // Only tweens that existed when the advance began: new ones are appended past n
    // and wait for the next advance.
    const std::size_t n = _pool.EntryCount();
    for (std::size_t k = 0; k < n; ++k) {
        const TweenPool::Entry e = _pool.EntryAt(k);
        if (!_pool.IsLiveTopLevel(e)) continue;
        TweenSlot& s = _pool.Slot(e.index);
        if (s.paused || s.update != kind) continue;
        float dt = s.ignoreTimeScale ? unscaledDt : scaledDt;
        if (!s.delayDone) {
            s.delayElapsed += dt;
            if (s.delayElapsed < s.delay) continue;
            // Only the time past the delay is played: with 0.45 of a 0.5 delay elapsed, a dt of
            // 0.1 passes on 0.05.
            dt = s.delayElapsed - s.delay;
            s.delayElapsed = s.delay;
            s.delayDone = true;
        }
        Step(e.index, dt);
    }
    _pool.EndAdvance();
}

bool TweenPlayer::Step(std::uint32_t index, float dt) {
    TweenSlot& s = _pool.Slot(index);
    if (!s.started && !Startup(index)) return false;
    if (s.complete) return true;
    s.loopTime += dt;
    bool finished = false;
    // A long step may cross several cycle ends; each one is played out in turn.
    while (s.loopTime >= s.duration) {
        // The last cycle is left to the code after the loop. With duration 1, three loops and a
        // first step of 2.5, two ends are played out here and loopTime finishes at 0.5.
        if (s.loops >= 0 && s.completedLoops + 1 >= s.loops) {
            finished = true;
            break;
        }
        const float over = s.loopTime - s.duration;
        if (!Render(index, s.duration, s.completedLoops, true)) return false;
        ++s.completedLoops;
        if (!FinishCycle(index) || !BeginNextCycle(index)) return false;
        s.loopTime = over;
        if (s.duration <= 0.0f) break;  // an endless zero-length loop turns once per step
    }
    if (finished) s.loopTime = s.duration;
    if (!Render(index, s.loopTime, s.completedLoops, true)) return false;
    if (!_pool.Invoke(index, &TweenSlot::onUpdate)) return false;
    if (!finished || s.complete) return true;
    s.completedLoops = s.loops;
    // Set before the callbacks run, so a Complete call from inside one meets the early return
    // above instead of finishing the tween twice.
    s.complete = true;
    if (!FinishCycle(index) || !_pool.Invoke(index, &TweenSlot::onComplete)) return false;
    if (s.parent != NoSlot) return true;  // its sequence may play it again
    _pool.Kill(index);
    return false;
}

bool TweenPlayer::Startup(std::uint32_t index) {
    TweenSlot& s = _pool.Slot(index);
    s.started = true;
    // -1 lies before every item start, so a callback placed at 0 still counts as crossed.
    s.sequenceTime = -1.0f;
    // The start is read here and not at creation, so it picks up changes made during the delay;
    // From has already set both ends. A relative input of 2 on a current value of 3 ends at 5.
    if (s.kind != TweenKind::Callback && s.kind != TweenKind::Sequence && !s.fromApplied) {
        glm::vec4 current;
        if (!_pool.Fetch(index, current)) return false;
        s.start = current;
        if (IsValue(s.kind))
            s.end = s.relative ? RelativeEnd(s.kind, current, s.input) : s.input;
        else
            s.end = current;  // punches and shakes come home to where they began
    }
    // Incremental loops overwrite start and end, so the first pair is kept for SetCycleValues to
    // work out any cycle again.
    s.firstStart = s.start;
    s.firstEnd = s.end;
    return _pool.Invoke(index, &TweenSlot::onStart);
}

bool TweenPlayer::FinishCycle(std::uint32_t index) {
    return _pool.Invoke(index, &TweenSlot::action) &&
           _pool.Invoke(index, &TweenSlot::onStepComplete);
}

bool TweenPlayer::BeginNextCycle(std::uint32_t index) {
    TweenSlot& s = _pool.Slot(index);
    if (s.loopType == LoopType::Incremental) {
        if (s.kind == TweenKind::Value) {
            // A cycle from 0 to 2 is followed by 2 to 4, then 4 to 6.
            const glm::vec4 change = s.end - s.start;
            s.start = s.end;
            s.end += change;
        } else if (s.kind == TweenKind::Rotation) {
            // The turn is expressed in the start rotation's own frame, so multiplying it onto the
            // right of the end repeats the same turn. Normalizing stops rounding errors from
            // building up over many cycles.
            const glm::quat turn = glm::inverse(UnpackRotation(s.start)) * UnpackRotation(s.end);
            s.start = s.end;
            s.end = PackRotation(glm::normalize(UnpackRotation(s.end) * turn));
        }
    }
    if (s.kind == TweenKind::Sequence && s.loopType != LoopType::Yoyo) {
        // A new cycle plays from the top: every item goes back to its start first.
        if (!RenderSequence(index, 0.0f, false)) return false;
        // Back below zero, so callbacks at 0 fire again in the new cycle. Yoyo skips this block
        // because its next cycle runs back from where this one ended.
        s.sequenceTime = -1.0f;
    }
    return true;
}

bool TweenPlayer::Render(std::uint32_t index, float local, int loop, bool fireCallbacks) {
    TweenSlot& s = _pool.Slot(index);
    const bool backwards = s.loopType == LoopType::Yoyo && loop % 2 == 1;
    if (s.kind == TweenKind::Callback) return true;
    if (s.kind == TweenKind::Sequence) {
        float time = backwards ? s.duration - local : local;
        if (s.ease != Ease::Linear && s.duration > 0.0f)
            time = std::clamp(EaseValue(s.ease, time / s.duration), 0.0f, 1.0f) * s.duration;
        return RenderSequence(index, time, fireCallbacks);
    }
    float fraction = s.duration > 0.0f ? std::clamp(local / s.duration, 0.0f, 1.0f) : 1.0f;
    // Flipped before easing, so the way back retraces the same curve as the way out.
    if (backwards) fraction = 1.0f - fraction;
    const float e = EaseValue(s.ease, fraction);
    glm::vec4 value;
    switch (s.kind) {
        case TweenKind::Value:
            value = BlendValue(s.start, s.end, e);
            break;
        case TweenKind::Rotation:
            value = BlendRotation(s.start, s.end, e);
            break;
        case TweenKind::Punch:
            value = s.start + s.input * PunchWave(std::clamp(e, 0.0f, 1.0f), s.duration, s.vibrato,
                                                  s.elasticity);
            break;
        case TweenKind::Shake:
            value = s.start +
                    s.input * ShakeOffset(std::clamp(e, 0.0f, 1.0f), s.duration, s.vibrato, s.seed);
            break;
        default:
            return true;
    }
    return _pool.Assign(index, value);
}

bool TweenPlayer::RenderSequence(std::uint32_t index, float time, bool fireCallbacks) {
    TweenSlot& s = _pool.Slot(index);
    const std::uint32_t generation = s.generation;
    const float previous = s.sequenceTime;
    s.sequenceTime = time;
    // The item list cannot change once the sequence has started, and a dead
    // sequence is left at once, so indexes into it stay good.
    if (time >= previous) {
        for (std::size_t k = 0; k < s.items.size(); ++k) {
            const SequenceItem& item = s.items[k];
            if (item.start > time) break;
            if (item.slot == NoSlot) {
                // A callback fires only when this move crosses it: going from 1 to 2 fires one at
                // 2 but not one at 1, which fired on arrival.
                if (fireCallbacks && previous < item.start && !FireItem(index, k)) return false;
            } else if (_pool.Alive(item.slot, item.generation)) {
                DriveChild(item.slot, std::min(time - item.start, item.length));
                if (!_pool.Alive(index, generation)) return false;
            }
        }
        return true;
    }
    // Later items are taken back first, so where several drive the same value, the earliest one
    // writes last and its start value is what remains.
    for (std::size_t k = s.items.size(); k-- > 0;) {
        const SequenceItem& item = s.items[k];
        if (item.start > previous) continue;  // never reached
        // The bounds are the reverse of the forward case. A callback at the very end of a yoyo
        // sequence fires on arrival and not again as the way back begins, because its start equals
        // previous.
        if (item.slot == NoSlot) {
            // Playing backwards (yoyo) passes the callbacks again on the way home.
            if (fireCallbacks && time <= item.start && item.start < previous && !FireItem(index, k))
                return false;
        } else if (_pool.Alive(item.slot, item.generation)) {
            DriveChild(item.slot, std::clamp(time - item.start, 0.0f, item.length));
            if (!_pool.Alive(index, generation)) return false;
        }
    }
    return true;
}

bool TweenPlayer::FireItem(std::uint32_t index, std::size_t item) {
    const std::uint32_t generation = _pool.Slot(index).generation;
    Callback running;
    // Moved into a local so the function object outlives the call even if the callback kills the
    // sequence. It goes back afterwards for later cycles; crossing the same item again meanwhile
    // finds it empty and runs nothing.
    running.swap(_pool.Slot(index).items[item].callback);
    if (running) running();
    if (!_pool.Alive(index, generation)) return false;
    Callback& stored = _pool.Slot(index).items[item].callback;
    if (!stored) stored.swap(running);
    return true;
}

bool TweenPlayer::DriveChild(std::uint32_t child, float target) {
    TweenSlot& c = _pool.Slot(child);
    const float position = Position(c);
    // The target counts all of the child's cycles but not its delay, which is already part of the
    // item's start. An unstarted child goes to Step even for a target of 0, because that is where
    // Startup runs.
    if (!c.started || target > position) {
        if (c.complete) return true;
        // Landing on the end goes through the exact end, not a sum of small steps.
        return Step(child, target >= FullLength(c) ? Forever : target - position);
    }
    if (target < position) return MoveBack(child, target);
    return true;
}

bool TweenPlayer::MoveBack(std::uint32_t index, float position) {
    TweenSlot& s = _pool.Slot(index);
    if (!s.started) return true;
    int loop = 0;
    float local = 0.0f;
    if (position > 0.0f && s.duration > 0.0f) {
        // With duration 2 and three loops, position 5 gives loop 2 and local 1. Position 6 would
        // give loop 3, so the clamp turns it into the end of loop 2.
        loop = static_cast<int>(position / s.duration);
        if (s.loops >= 0) loop = std::clamp(loop, 0, s.loops - 1);
        local = std::clamp(position - static_cast<float>(loop) * s.duration, 0.0f, s.duration);
    }
    s.completedLoops = loop;
    s.loopTime = local;
    // Cleared so that Step can play the tween again. started stays set, so a replay keeps the end
    // points captured the first time and does not run onStart again.
    s.complete = false;
    SetCycleValues(s, loop);
    if (!Render(index, local, loop, false)) return false;
    if (position <= 0.0f && s.kind == TweenKind::Sequence) s.sequenceTime = -1.0f;
    return true;
}

void TweenPlayer::SetCycleValues(TweenSlot& s, int loop) {
    if (!IsValue(s.kind)) return;
    s.start = s.firstStart;
    s.end = s.firstEnd;
    if (s.loopType != LoopType::Incremental || loop <= 0) return;
    if (s.kind == TweenKind::Value) {
        const glm::vec4 change = s.firstEnd - s.firstStart;
        // Cycle 3 of a tween from 0 to 2 runs from 6 to 8, whichever cycle was playing before.
        s.start = s.firstStart + change * static_cast<float>(loop);
        s.end = s.start + change;
        return;
    }
    const glm::quat turn = glm::inverse(UnpackRotation(s.firstStart)) * UnpackRotation(s.firstEnd);
    glm::quat q = UnpackRotation(s.firstStart);
    for (int i = 0; i < loop; ++i) q = glm::normalize(q * turn);
    s.start = PackRotation(q);
    s.end = PackRotation(glm::normalize(q * turn));
}

bool TweenPlayer::RefuseNested(std::uint32_t index, std::string_view what) {
    if (_pool.Slot(index).parent == NoSlot) return false;
    Log::Warning(std::string("tween: a tween inside a sequence cannot be ") + std::string(what) +
                 " on its own; control its sequence");
    return true;
}

void TweenPlayer::Kill(std::uint32_t index, bool complete) {
    if (RefuseNested(index, "killed")) return;
    if (complete)
        Complete(index);
    else
        _pool.Kill(index);
}

void TweenPlayer::Complete(std::uint32_t index) {
    if (RefuseNested(index, "completed")) return;
    TweenSlot& s = _pool.Slot(index);
    _pool.BeginBusy();
    s.delayDone = true;
    // The infinite step needs a finite count: infinity minus a duration is still infinite, so Step
    // would otherwise never run out of cycle ends.
    if (s.loops < 0) s.loops = s.completedLoops + 1;  // endless: finish the cycle in progress
    Step(index, Forever);
    _pool.EndBusy();
}

void TweenPlayer::Rewind(std::uint32_t index) {
    if (RefuseNested(index, "rewound")) return;
    _pool.BeginBusy();
    if (MoveBack(index, 0.0f)) {
        TweenSlot& s = _pool.Slot(index);
        s.delayDone = false;
        s.delayElapsed = 0.0f;
        s.paused = true;
    }
    _pool.EndBusy();
}

void TweenPlayer::Restart(std::uint32_t index) {
    if (RefuseNested(index, "restarted")) return;
    const std::uint32_t generation = _pool.Slot(index).generation;
    Rewind(index);
    // Rewind leaves the tween paused and writes values on the way, which may end it, hence the
    // check before unpausing.
    if (_pool.Alive(index, generation)) _pool.Slot(index).paused = false;
}

void TweenPlayer::SetPaused(std::uint32_t index, bool paused) {
    if (RefuseNested(index, paused ? "paused" : "played")) return;
    _pool.Slot(index).paused = paused;
}

void TweenPlayer::ApplyFrom(std::uint32_t index, bool relative) {
    TweenSlot& s = _pool.Slot(index);
    // Once started, the end points have been captured, and a second call would take the value
    // already jumped to as the end.
    if (!IsValue(s.kind) || s.started || s.fromApplied) return;
    _pool.BeginBusy();
    glm::vec4 current;
    if (_pool.Fetch(index, current)) {
        s.end = current;
        // With a current value of 5 and an input of 1, the tween runs from 1 to 5, or from 6 to 5
        // when relative. fromApplied then makes Startup keep this pair.
        s.start = relative || s.relative ? RelativeEnd(s.kind, current, s.input) : s.input;
        s.fromApplied = true;
        _pool.Assign(index, s.start);
    }
    _pool.EndBusy();
}

}  // namespace engine::detail

#pragma once
// Plays the tweens of one pool: advances them by the frame loop's deltas, renders
// their values, runs loops and sequences, and carries out the controls a handle
// offers (complete, rewind, restart). Every step that may run a callback reports
// whether its tween survived, and callers stop as soon as it did not.
#include <cstdint>
#include <string_view>

#include "engine/tween/tween_pool.h"
#include "engine/tween/update_kind.h"

namespace engine::detail {

class TweenPlayer {
  public:
    TweenPool& Pool() { return _pool; }
    const TweenPool& Pool() const { return _pool; }

    void Advance(UpdateKind kind, float scaledDt, float unscaledDt);

    // Controls of a live top-level tween (a nested one is driven by its sequence and
    // only logs a warning).
    void Kill(std::uint32_t index, bool complete);
    void Complete(std::uint32_t index);
    void Rewind(std::uint32_t index);
    void Restart(std::uint32_t index);
    void SetPaused(std::uint32_t index, bool paused);
    // Swaps the ends of a value tween before it starts: it jumps to the given value
    // now and tweens back to where the value was.
    void ApplyFrom(std::uint32_t index, bool relative);

    // Kills (or completes) every live top-level tween the predicate picks; tweens
    // created meanwhile by their callbacks are left alone. Returns how many.
    template <typename Pick>
    int KillWhere(Pick pick, bool complete) {
        int count = 0;
        _pool.BeginBusy();
        const std::size_t n = _pool.EntryCount();
        for (std::size_t k = 0; k < n; ++k) {
            const TweenPool::Entry e = _pool.EntryAt(k);
            if (!_pool.IsLiveTopLevel(e) || !pick(_pool.Slot(e.index))) continue;
            ++count;
            Kill(e.index, complete);
        }
        _pool.EndBusy();
        return count;
    }

    static float Position(const TweenSlot& s);
    static float FullLength(const TweenSlot& s);  // infinity for endless loops

  private:
    bool RefuseNested(std::uint32_t index, std::string_view what);

    bool Step(std::uint32_t index, float dt);
    bool Startup(std::uint32_t index);
    bool FinishCycle(std::uint32_t index);
    bool BeginNextCycle(std::uint32_t index);
    bool Render(std::uint32_t index, float local, int loop, bool fireCallbacks);
    bool RenderSequence(std::uint32_t index, float time, bool fireCallbacks);
    bool FireItem(std::uint32_t index, std::size_t item);
    bool DriveChild(std::uint32_t child, float target);
    bool MoveBack(std::uint32_t index, float position);
    static void SetCycleValues(TweenSlot& s, int loop);

    TweenPool _pool;
};

}  // namespace engine::detail

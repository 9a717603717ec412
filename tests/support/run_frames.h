#pragma once
// Frame loops on the session's virtual clock for tests that watch a game play out:
// run until something holds, or for a stretch of time, with an optional step after
// every frame (an autopilot finger's Tick, say). Real (unscaled) time is the clock, so
// a paused game still moves on.
#include <functional>

#include "engine/core/engine.h"

namespace test_support {

using EachFrame = std::function<void()>;

// Runs frames until done() holds; false when `seconds` of the clock passed first.
inline bool RunUntil(engine::Engine& e, const std::function<bool()>& done, double seconds,
                     const EachFrame& each = {}) {
    const double end = e.time().unscaledTime + seconds;
    while (!done()) {
        if (e.time().unscaledTime > end) return false;
        e.RunFrame();
        if (each) each();
    }
    return true;
}

inline void RunSeconds(engine::Engine& e, double seconds, const EachFrame& each = {}) {
    const double end = e.time().unscaledTime + seconds;
    while (e.time().unscaledTime < end) {
        e.RunFrame();
        if (each) each();
    }
}

}  // namespace test_support

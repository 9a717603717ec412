#pragma once
// The moments on the merge board that have a sound: a car grabbed, a car let go, two
// cars merged. The sound player listens to these; the board does not know who plays
// them (button clicks are heard from the buttons themselves).
#include "engine/base/event.h"

namespace CarsMerge {

struct SoundCues {
    static inline engine::Event<> touch;
    static inline engine::Event<> detouch;
    static inline engine::Event<> mergeSuccess;
};

}  // namespace CarsMerge

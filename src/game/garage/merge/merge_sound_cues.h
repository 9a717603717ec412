#pragma once
// The moments on the merge board and its screen that have a sound: a car grabbed, a
// car let go, two cars merged, a button pressed. The sound player listens to these;
// the board does not know who plays them.
#include "engine/base/event.h"

namespace CarsMerge {

struct SoundCues {
    static inline engine::Event<> touch;
    static inline engine::Event<> detouch;
    static inline engine::Event<> mergeSuccess;
    static inline engine::Event<> buttonClick;
};

}  // namespace CarsMerge

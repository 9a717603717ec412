#pragma once
// How a looping tween starts its next cycle.

namespace engine {

enum class LoopType {
    Restart,      // jump back to the start value and play again
    Yoyo,         // play backwards on every other cycle
    Incremental,  // each cycle continues from where the previous one ended
};

}  // namespace engine

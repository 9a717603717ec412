#pragma once
// Work handed to the main thread from other threads (network completions, service
// callbacks). The frame loop runs what is pending once per frame, so game state is
// only ever touched on the main thread.
#include <functional>

namespace engine {

class MainThread {
  public:
    // Thread-safe.
    static void Post(std::function<void()> work);
    // Main thread only: runs everything posted so far, in posting order.
    static void RunPending();
    static bool HasPending();
};

}  // namespace engine

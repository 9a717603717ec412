#pragma once
// Routines: C++20 coroutines owned by a component. A routine runs at once until its
// first wait, then resumes once per frame (after the frame updates) when its wait is
// over. Disabling or destroying the owner stops it.
//
//   Routine Blink() { for (;;) { Toggle(); co_await WaitSeconds{0.5f}; } }
//   StartRoutine(Blink());
#include <coroutine>
#include <cstddef>
#include <functional>
#include <utility>

#include "engine/base/block_pool.h"

namespace engine {

struct RoutineWait {
    enum class Kind { None, Frames, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::None;
    int frames = 0;
    double until = 0;
    std::function<bool()> condition;
};

struct NextFrame {};
struct WaitFrames {
    int frames;
};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        // Frames come from the recycling pool: effects and camera shakes start routines
        // all race long, and a warmed-up race should not touch the heap for them.
        static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
        static void operator delete(void* frame) { block_pool::Free(frame); }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitFrames w);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(WaitUntil w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(_handle, {}); }

  private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle{};
};

}  // namespace engine

#pragma once
// Held / pressed-this-frame / released-this-frame bits for a small enum of buttons
// (keys, gamepad buttons, mouse buttons). No allocation.
#include <bitset>
#include <cstddef>

namespace engine {

template <std::size_t N>
class ButtonSet {
  public:
    // A new frame: this frame's presses and releases start empty.
    void BeginFrame() {
        _down.reset();
        _up.reset();
    }
    void Press(std::size_t i) {
        if (i >= N || _held[i]) return;
        _held[i] = true;
        _down[i] = true;
    }
    void Release(std::size_t i) {
        if (i >= N || !_held[i]) return;
        _held[i] = false;
        _up[i] = true;
    }
    void ReleaseAll() {
        for (std::size_t i = 0; i < N; ++i)
            if (_held[i]) Release(i);
    }
    bool Held(std::size_t i) const { return i < N && _held[i]; }
    bool Down(std::size_t i) const { return i < N && _down[i]; }
    bool Up(std::size_t i) const { return i < N && _up[i]; }
    bool AnyHeld() const { return _held.any(); }

  private:
    std::bitset<N> _held;
    std::bitset<N> _down;
    std::bitset<N> _up;
};

}  // namespace engine

#pragma once
// Shared pieces of the tween tests: a value the tweens write into (counting the
// writes), and a fixture that drives a scheduler with exact virtual time steps.
#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/tweens.h"

namespace engine::test {

template <typename T>
struct Box {
    T value{};
    int writes = 0;

    std::function<T()> Get() {
        return [this] { return value; };
    }
    std::function<void(T)> Set() {
        return [this](T v) {
            value = v;
            ++writes;
        };
    }
};

class TweensTest : public ::testing::Test {
  protected:
    // Frames of game time (scaled and real time move together, time scale 1).
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) tweens.Advance(UpdateKind::Frame, dt, dt);
    }
    void Frame(float dt) { Frames(1, dt); }

    Tweens tweens;
};

}  // namespace engine::test

/*
 * Checks what a tween shows during and after repeated cycles for the Restart, Yoyo and Incremental
 * loop types. Each test sets a loop count, steps the scheduler by a chosen amount and compares the
 * value with the position worked out from the elapsed time. Large steps that cross several cycle
 * ends are covered as well as small ones, because step callbacks and phase must not depend on
 * frame length.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "tween_test_support.h"

namespace engine::test {
namespace {

using LoopsTest = TweensTest;

struct LoopCase {
    LoopType type;
    // Total number of cycles, the first one included; -1 repeats without end.
    int loops;
    // Values after each 0.25 s frame of a linear 0 -> 10 tween lasting 0.5 s. On a
    // cycle boundary the next cycle has begun (a restart shows the start again).
    std::vector<float> expected;
    // Whether the tween is still running after the last frame listed in expected.
    bool activeAfter;
};

TEST_F(LoopsTest, CyclesPlayByLoopType) {
    // Two cycles of 0.5 s end on the fourth frame, so the fifth value shows the result being held.
    // Restart x2 reads 0 at the inner boundary but 10 at the final one, since no cycle follows.
    // Incremental starts each cycle where the last ended, so 1.25 s gives 25.
    const LoopCase cases[] = {
        {LoopType::Restart, 2, {5.0f, 0.0f, 5.0f, 10.0f, 10.0f}, false},
        {LoopType::Yoyo, 2, {5.0f, 10.0f, 5.0f, 0.0f, 0.0f}, false},
        {LoopType::Yoyo, 3, {5.0f, 10.0f, 5.0f, 0.0f, 5.0f}, true},
        {LoopType::Incremental, 3, {5.0f, 10.0f, 15.0f, 20.0f, 25.0f}, true},
        {LoopType::Restart, -1, {5.0f, 0.0f, 5.0f, 0.0f, 5.0f}, true},
    };
    for (const LoopCase& c : cases) {
        // A scheduler per case, because a tween still running from the case before would write
        // into a Box that is gone.
        Tweens local;
        Box<float> box{0.0f};
        Tween t = local.To(box.Get(), box.Set(), 10.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type);
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            local.Advance(UpdateKind::Frame, 0.25f, 0.25f);
            seen.push_back(box.value);
        }
        EXPECT_EQ(seen, c.expected) << "type " << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(t.IsActive(), c.activeAfter);
    }
}

TEST_F(LoopsTest, YoyoWithAnEaseEndsExactlyOnTheStart) {
    Box<glm::vec3> pos{{0.1f, 0.2f, 0.3f}};
    bool done = false;
    tweens.To(pos.Get(), pos.Set(), glm::vec3(7.7f, -3.3f, 1.9f), 0.37f)
        .SetEase(Ease::InOutBack)
        .SetLoops(4, LoopType::Yoyo)
        .OnComplete([&] { done = true; });
    // 200 steps of 0.013 s make 2.6 s, well past the four cycles of 0.37 s, and the steps do not
    // line up with the cycle ends.
    Frames(200, 0.013f);
    EXPECT_TRUE(done);
    EXPECT_EQ(pos.value, glm::vec3(0.1f, 0.2f, 0.3f));
}

TEST_F(LoopsTest, OneLongStepCrossesEveryCycleEnd) {
    Box<float> box{0.0f};
    int steps = 0, completions = 0;
    tweens.To(box.Get(), box.Set(), 1.0f, 0.1f)
        .SetLoops(7, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    Frame(100.0f);
    EXPECT_EQ(steps, 7);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box.value, 1.0f);  // odd count of yoyo cycles ends on the end value
}

TEST_F(LoopsTest, EndlessLoopsWrapSeveralTimesInOneStepAndKeepTheirPhase) {
    Box<float> box{0.0f};
    int steps = 0;
    Tween t = tweens.To(box.Get(), box.Set(), 8.0f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1)
                  .OnStepComplete([&] { ++steps; });
    Frame(1.75f);  // three and a half cycles
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(t.CompletedLoops(), 3);
    EXPECT_FLOAT_EQ(box.value, 4.0f);
    // Elapsed(false) reads the time inside the current cycle: 1.75 s less three cycles of 0.5 s.
    EXPECT_FLOAT_EQ(t.Elapsed(false), 0.25f);
    Frames(1000, 0.25f);
    EXPECT_TRUE(t.IsActive());
    // 250 s more is 500 cycles on top of the first 3. Losing the leftover at a wrap would make
    // this count drift.
    EXPECT_EQ(steps, 503);
}

TEST_F(LoopsTest, IncrementalRotationKeepsTurning) {
    const glm::vec3 up(0, 1, 0);
    Box<glm::quat> rot{glm::quat(1, 0, 0, 0)};
    tweens.To(rot.Get(), rot.Set(), glm::angleAxis(glm::radians(60.0f), up), 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental);
    // Two and a half cycles of 60 degrees make 150. The absolute dot product is compared because a
    // quaternion and its negative are the same rotation.
    Frame(2.5f);
    const glm::quat expected = glm::angleAxis(glm::radians(150.0f), up);
    EXPECT_NEAR(glm::abs(glm::dot(rot.value, expected)), 1.0f, 1e-5f);
    Frame(1.0f);
    const glm::quat end = glm::angleAxis(glm::radians(180.0f), up);
    EXPECT_NEAR(glm::abs(glm::dot(rot.value, end)), 1.0f, 1e-5f);
}

TEST_F(LoopsTest, CompletingAnEndlessLoopFinishesTheCycleInProgress) {
    Box<float> box{0.0f};
    bool done = false;
    Tween t =
        tweens.To(box.Get(), box.Set(), 4.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            done = true;
        });
    Frame(1.5f);  // halfway back in the second (backward) cycle
    t.Complete();
    EXPECT_TRUE(done);
    // The second cycle runs from 4 back to 0, so finishing it lands on 0, not on the target value.
    EXPECT_EQ(box.value, 0.0f);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace engine::test

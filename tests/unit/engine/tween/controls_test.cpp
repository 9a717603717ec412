/*
 * Checks pausing, rewinding and restarting, with most cases using a start delay because the delay
 * is part of the timeline these calls hold or reset. Linear easing and simple fractions keep the
 * expected values easy to work out by hand.
 */
#include <gtest/gtest.h>

#include "tween_test_support.h"

namespace engine::test {
namespace {

using ControlsTest = TweensTest;

TEST_F(ControlsTest, PauseHoldsTheTweenAndItsDelay) {
    Box<float> box{0.0f};
    Tween t = tweens.To(box.Get(), box.Set(), 4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frame(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Frames(10, 0.25f);
    EXPECT_EQ(box.writes, 0);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    Frame(0.5f);  // 0.25 of delay left, then 0.25 of the tween
    EXPECT_FLOAT_EQ(box.value, 1.0f);
}

TEST_F(ControlsTest, RewindGoesBackToTheStartValueAndPauses) {
    Box<float> box{1.0f};
    Tween t = tweens.To(box.Get(), box.Set(), 5.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // 0.5 s goes to the delay and 0.5 s to the tween: 1 + (5 - 1) * 0.5 = 3.
    Frame(1.0f);
    EXPECT_FLOAT_EQ(box.value, 3.0f);
    t.Rewind();
    EXPECT_EQ(box.value, 1.0f);
    EXPECT_FALSE(t.IsPlaying());
    // Rewinding also pauses, so four more seconds change nothing until Play is called.
    Frames(4, 1.0f);
    EXPECT_EQ(box.value, 1.0f);
    EXPECT_EQ(t.Elapsed(), 0.0f);
}

TEST_F(ControlsTest, RestartPlaysAgainFromTheStartIncludingTheDelay) {
    Box<float> box{0.0f};
    int completions = 0;
    Tween t = tweens.To(box.Get(), box.Set(), 8.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.5f)
                  .SetLoops(2, LoopType::Incremental)
                  .OnComplete([&] { ++completions; });
    // After the delay, 1.5 s is one full cycle and half of the next: 8 + 4 = 12.
    Frame(2.0f);  // into the second (incremental) cycle
    EXPECT_FLOAT_EQ(box.value, 12.0f);
    t.Restart();
    EXPECT_EQ(box.value, 0.0f);  // back to the first cycle's start, not the second's
    Frame(0.5f);
    EXPECT_EQ(box.value, 0.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(box.value, 4.0f);
    // Finishes both cycles at 2 * 8 = 16. The restart came before the end, so this is the only
    // completion.
    Frame(10.0f);
    EXPECT_EQ(box.value, 16.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ControlsTest, RewindBeforeStartingKeepsTheValueUntouched) {
    Box<float> box{3.0f};
    Tween t = tweens.To(box.Get(), box.Set(), 5.0f, 1.0f);
    // The tween has not started, so there is nothing to restore and the setter must not be called.
    t.Rewind();
    EXPECT_EQ(box.writes, 0);
    t.Play();
    Frame(1.0f);
    EXPECT_EQ(box.value, 5.0f);
}

}  // namespace
}  // namespace engine::test

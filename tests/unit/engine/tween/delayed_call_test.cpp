/*
 * Checks when delayed calls run, on which clock, and in what order with their other callbacks.
 * Advance takes the update kind, then the scaled and the real time step; a call counts down on one
 * of the two, and only during advances of its own kind. One long step must have the same effect as
 * many short ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tween_test_support.h"

namespace engine::test {
namespace {

using DelayedCallTest = TweensTest;

TEST_F(DelayedCallTest, GameTimeWaitsForTheTimeScaleRealTimeDoesNot) {
    // The game is paused (time scale 0): a screen delay on real time still runs,
    // the win delay on game time must not.
    int gameCalls = 0, realCalls = 0;
    tweens.DelayedCall(0.5f, [&] { ++gameCalls; });
    tweens.DelayedCall(0.5f, [&] { ++realCalls; }).SetUpdate(UpdateKind::Frame, true);
    // Passes 100 * 0.02 = 2 s of real time and no game time.
    for (int i = 0; i < 100; ++i) tweens.Advance(UpdateKind::Frame, 0.0f, 0.02f);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(tweens.CountActive(), 1);

    tweens.Advance(UpdateKind::Frame, 0.5f, 0.5f);  // time scale back to normal
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(DelayedCallTest, RunsExactlyWhenItsTimeHasPassed) {
    int calls = 0;
    tweens.DelayedCall(0.75f, [&] { ++calls; });
    // Steps of 0.25 add up exactly in binary floating point, so the third lands on 0.75 without
    // rounding error.
    Frames(2, 0.25f);
    EXPECT_EQ(calls, 0);
    Frame(0.25f);
    EXPECT_EQ(calls, 1);
    Frames(10, 0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, ZeroDelayRunsOnTheNextAdvanceNotAtOnce) {
    int calls = 0;
    tweens.DelayedCall(0.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // A step of zero length is enough: the call needs an advance, not elapsed time.
    tweens.Advance(UpdateKind::Frame, 0.0f, 0.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, CallbackRunsBeforeOnCompleteAndOnKill) {
    std::vector<std::string> order;
    tweens.DelayedCall(0.1f, [&] { order.push_back("call"); })
        .OnStepComplete([&] { order.push_back("step"); })
        .OnComplete([&] { order.push_back("complete"); })
        .OnKill([&] { order.push_back("kill"); });
    Frame(1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"call", "step", "complete", "kill"}));
}

TEST_F(DelayedCallTest, LoopedDelayedCallRepeatsEveryCycleEvenInOneLongStep) {
    // The ad retry and trick timers rely on every elapsed cycle being counted.
    int calls = 0, completions = 0;
    tweens.DelayedCall(0.25f, [&] { ++calls; }).SetLoops(5).OnComplete([&] { ++completions; });
    // Two cycles of 0.25 s end within this step, and both are counted.
    Frame(0.5f);
    EXPECT_EQ(calls, 2);
    // Time for 40 more cycles, but only 3 of the 5 loops are left.
    Frame(10.0f);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(completions, 1);
}

TEST_F(DelayedCallTest, FixedAndFrameUpdatesAreSeparate) {
    int frameCalls = 0, fixedCalls = 0;
    tweens.DelayedCall(0.04f, [&] { ++frameCalls; });
    tweens.DelayedCall(0.04f, [&] { ++fixedCalls; }).SetUpdate(UpdateKind::Fixed);
    // A full second of frame time must not move the fixed call, which still needs two steps of
    // 0.02.
    tweens.Advance(UpdateKind::Frame, 1.0f, 1.0f);
    EXPECT_EQ(frameCalls, 1);
    EXPECT_EQ(fixedCalls, 0);
    tweens.Advance(UpdateKind::Fixed, 0.02f, 0.02f);
    EXPECT_EQ(fixedCalls, 0);
    tweens.Advance(UpdateKind::Fixed, 0.02f, 0.02f);
    EXPECT_EQ(fixedCalls, 1);
}

TEST_F(DelayedCallTest, RealTimeOnTheFixedStepUsesTheUnscaledFixedDelta) {
    int calls = 0;
    tweens.DelayedCall(0.04f, [&] { ++calls; }).SetUpdate(UpdateKind::Fixed, true);
    // The scaled step is zero, so only the real one can bring the call to 0.04.
    tweens.Advance(UpdateKind::Fixed, 0.0f, 0.02f);
    tweens.Advance(UpdateKind::Fixed, 0.0f, 0.02f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, ElapsedAndDurationLeaveOutTheDelay) {
    Tween t = tweens.DelayedCall(1.0f, [] {}).SetDelay(0.5f);
    // 0.5 s of this is delay, which leaves 0.25 s elapsed.
    Frame(0.75f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
    t.SetLoops(-1);
    EXPECT_TRUE(std::isinf(t.Duration()));
    // Passing false gives the length of a single cycle, which stays finite with endless loops.
    EXPECT_FLOAT_EQ(t.Duration(false), 1.0f);
}

}  // namespace
}  // namespace engine::test

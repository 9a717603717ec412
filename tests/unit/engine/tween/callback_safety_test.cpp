/*
 * Checks that tween callbacks may create, kill, complete or replace tweens while the scheduler is
 * in the middle of an advance. Kills take effect at once, even for tweens still waiting their turn
 * in that advance, while new tweens wait for the next advance of their own update kind. Handles
 * are declared before the tweens they will hold, so that a callback can capture them by reference
 * and use them once they are assigned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tween_test_support.h"

namespace engine::test {
namespace {

using CallbackSafetyTest = TweensTest;

TEST_F(CallbackSafetyTest, ATweenKilledByAnEarlierCallbackIsNotUpdatedAfterwards) {
    Box<float> victim{0.0f};
    Tween later;
    // Made before the victim so that it runs first. Both are due in the same 0.5 s advance, and
    // the victim must not get even one write.
    tweens.DelayedCall(0.1f, [&] { later.Kill(); });
    later = tweens.To(victim.Get(), victim.Set(), 1.0f, 1.0f);
    Frame(0.5f);
    EXPECT_EQ(victim.writes, 0);
    EXPECT_FALSE(later.IsActive());
}

TEST_F(CallbackSafetyTest, ATweenCreatedInACallbackStartsOnTheNextAdvance) {
    Box<float> box{0.0f};
    Tween created;
    int zeroDelayCalls = 0;
    tweens.DelayedCall(0.1f, [&] {
        created = tweens.To(box.Get(), box.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
        tweens.DelayedCall(0.0f, [&] { ++zeroDelayCalls; });
    });
    // The call is due at 0.1 s, but the 0.4 s left over is not passed on to the tweens it creates.
    Frame(0.5f);
    EXPECT_TRUE(created.IsActive());
    EXPECT_EQ(box.writes, 0);
    EXPECT_EQ(zeroDelayCalls, 0);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(box.value, 0.25f);  // the 0.5 s of the creating advance do not count
    EXPECT_EQ(zeroDelayCalls, 1);
}

TEST_F(CallbackSafetyTest, ATweenCreatedDuringAFixedStepWaitsForTheNextFixedStep) {
    int calls = 0;
    tweens
        .DelayedCall(
            0.0f, [&] { tweens.DelayedCall(0.0f, [&] { ++calls; }).SetUpdate(UpdateKind::Fixed); })
        .SetUpdate(UpdateKind::Fixed);
    tweens.Advance(UpdateKind::Fixed, 0.02f, 0.02f);
    EXPECT_EQ(calls, 0);
    // A frame advance in between must not release the waiting call, since it belongs to the fixed
    // step.
    tweens.Advance(UpdateKind::Frame, 0.02f, 0.02f);
    EXPECT_EQ(calls, 0);
    tweens.Advance(UpdateKind::Fixed, 0.02f, 0.02f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CallbackSafetyTest, CallbacksMayKillThemselvesAndReuseTheirSlot) {
    Box<float> box{0.0f};
    Tween self;
    Box<float> next{0.0f};
    int updates = 0;
    self = tweens.To(box.Get(), box.Set(), 1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        self.Kill();
        // Likely lands in the slot just freed; must not be mistaken for the old one.
        tweens.To(next.Get(), next.Set(), 1.0f, 1.0f);
    });
    // Only the first frame updates the old tween. Its replacement gets the other two, reaches 0.5
    // of its 1 s and so is the one tween still active.
    Frames(3, 0.25f);
    EXPECT_EQ(updates, 1);
    EXPECT_GT(next.writes, 0);
    EXPECT_EQ(tweens.CountActive(), 1);
}

TEST_F(CallbackSafetyTest, ASetterMayKillItsOwnTween) {
    float value = 0.0f;
    int writes = 0;
    Tween t;
    t = tweens
            .To([&] { return value; },
                [&](float v) {
                    value = v;
                    ++writes;
                    // Linear steps write 0.25, 0.5 and 0.75. The test is strict, so 0.5 passes and
                    // the third write kills the tween, with no further writes in the remaining
                    // seven frames.
                    if (v > 0.5f) t.Kill();
                },
                1.0f, 1.0f)
            .SetEase(Ease::Linear);
    Frames(10, 0.25f);
    EXPECT_EQ(writes, 3);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(CallbackSafetyTest, OnCompleteMayKillEverythingIncludingItsOwnSequence) {
    std::vector<std::string> order;
    engine::Sequence seq = tweens.Sequence();
    seq.AppendCallback([&] {
           order.push_back("first");
           // Ends the sequence from within its own first step: the second callback is skipped,
           // OnKill still runs once, and the other call dies although it was due in this advance.
           tweens.KillAll();
       })
        .AppendCallback([&] { order.push_back("second"); })
        .OnKill([&] { order.push_back("killed"); });
    Tween other = tweens.DelayedCall(0.0f, [&] { order.push_back("other"); });
    Frame(1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "killed"}));
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(tweens.CountActive(), 0);
}

TEST_F(CallbackSafetyTest, ACallbackMayReplaceItself) {
    int first = 0, second = 0;
    Tween t;
    t = tweens.DelayedCall(0.25f, [] {}).SetLoops(3).OnStepComplete([&] {
        ++first;
        // Replaces the callback while it is still running. Three cycles of 0.25 s fit in the one
        // advance, so the old one counts the first and the new one the other two.
        t.OnStepComplete([&] { ++second; });
    });
    Frame(1.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(CallbackSafetyTest, CompletingFromInsideACallbackOfTheSameTween) {
    Box<float> box{0.0f};
    int completions = 0;
    Tween t;
    // Completing jumps to the end value on the first update, long before the 1 s is up, and
    // OnComplete must still run just once.
    t = tweens.To(box.Get(), box.Set(), 5.0f, 1.0f).OnUpdate([&] { t.Complete(); }).OnComplete([&] {
        ++completions;
    });
    Frames(3, 0.1f);
    EXPECT_EQ(box.value, 5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(CallbackSafetyTest, AdvanceFromInsideACallbackIsRefused) {
    Log::SetEcho(false);
    // Clears earlier lines so that the warning found below can only come from this test.
    Log::ClearLines();
    int calls = 0;
    // Had the inner advance of 1 s been accepted, the 0.5 s call would have run; the outer 0.25 s
    // alone can't reach it.
    tweens.DelayedCall(0.0f, [&] { tweens.Advance(UpdateKind::Frame, 1.0f, 1.0f); });
    tweens.DelayedCall(0.5f, [&] { ++calls; });
    Frame(0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Log::Contains("tween: Advance called from inside a tween callback; ignored",
                              LogLevel::Warning));
}

TEST_F(CallbackSafetyTest, KillByTargetFromOnKillOfTheSameTarget) {
    int target = 0;
    int kills = 0;
    for (int i = 0; i < 3; ++i) {
        tweens.DelayedCall(1.0f, [] {}).SetTarget(&target).OnKill([&] {
            ++kills;
            // Enters KillByTarget again while the outer call is still going through the same
            // target. Three tweens must give three kills, with none repeated or missed.
            tweens.KillByTarget(&target);
        });
    }
    tweens.KillByTarget(&target);
    EXPECT_EQ(kills, 3);
    EXPECT_EQ(tweens.CountActive(), 0);
}

}  // namespace
}  // namespace engine::test

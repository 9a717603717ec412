/*
 * Checks the ways a tween can end before its time: through its handle, its target, its id,
 * KillAll, or the end of its scheduler. Most tests start tweens on the fixture's scheduler, step
 * it with Frame and then read the Box value, the callback counts and the handle state. Where the
 * scheduler's own lifetime matters, a local Tweens goes out of scope inside the test. Callbacks
 * capture locals by reference, so those locals have to outlive any step that may run them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tween_test_support.h"

namespace engine::test {
namespace {

using KillTest = TweensTest;

TEST_F(KillTest, KillLeavesTheValueWhereItWasAndSkipsOnComplete) {
    Box<float> box{0.0f};
    std::vector<std::string> calls;
    Tween t = tweens.To(box.Get(), box.Set(), 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { calls.push_back("complete"); })
                  .OnKill([&] { calls.push_back("kill"); });
    Frame(0.5f);
    t.Kill();
    // Half of a linear 1 s move to 10 gives 5. The extra second below would carry it to 10 if the
    // tween were still live.
    EXPECT_FLOAT_EQ(box.value, 5.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});
    EXPECT_FALSE(t.IsActive());
    Frame(1.0f);
    EXPECT_FLOAT_EQ(box.value, 5.0f);
}

TEST_F(KillTest, KillWithCompleteJumpsToTheEndAndRunsOnCompleteThenOnKill) {
    Box<float> box{0.0f};
    std::vector<std::string> calls;
    Tween t = tweens.To(box.Get(), box.Set(), 10.0f, 1.0f)
                  .SetDelay(5.0f)  // not even started yet
                  .OnComplete([&] { calls.push_back("complete"); })
                  .OnKill([&] { calls.push_back("kill"); });
    Frame(0.5f);
    // Only 0.5 s of the 5 s delay has passed, so the tween has no running state to finish from;
    // completing must still write the end value.
    t.Kill(true);
    EXPECT_EQ(box.value, 10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(KillTest, DeadAndEmptyHandlesAreSafeAndDoNothing) {
    Box<float> box{0.0f};
    Tween empty;
    Tween done = tweens.To(box.Get(), box.Set(), 1.0f, 0.1f);
    Tween copy = done;
    Frame(1.0f);
    // Iterates over pointers so the calls act on these three handles: one never bound, one whose
    // tween finished during the frame above, and a copy of that one. The setters must stay
    // chainable on a dead handle.
    for (Tween* t : {&empty, &done, &copy}) {
        t->SetEase(Ease::InBack).SetDelay(1.0f).SetLoops(3).OnComplete([] { FAIL(); });
        t->Kill(true);
        t->Complete();
        t->Rewind();
        t->Restart();
        t->Pause();
        t->Play();
        EXPECT_FALSE(t->IsActive());
        EXPECT_FALSE(t->IsPlaying());
        EXPECT_EQ(t->Elapsed(), 0.0f);
    }
    // Still 1 means neither Rewind nor Restart pulled the finished tween back to 0.
    EXPECT_EQ(box.value, 1.0f);
}

TEST_F(KillTest, AHandleToAReusedSlotStaysDead) {
    Box<float> a{0.0f}, b{0.0f};
    Tween old = tweens.To(a.Get(), a.Set(), 1.0f, 1.0f);
    old.Kill();
    Tween fresh = tweens.To(b.Get(), b.Set(), 1.0f, 1.0f);
    old.Kill();  // must not reach the tween now living in the same slot
    EXPECT_TRUE(fresh.IsActive());
    Frame(1.0f);
    EXPECT_EQ(b.value, 1.0f);
}

TEST(KillOutlivingTest, HandlesOutlivingTheSchedulerReadAsDead) {
    // Declared outside the block so that the handle survives the scheduler it points into.
    Tween t;
    {
        Tweens local;
        t = local.DelayedCall(1.0f, [] {});
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    t.Kill();
}

TEST_F(KillTest, KillByTargetTouchesOnlyThatTarget) {
    // Only the addresses serve as targets; both ints hold 0, so matching by value would mix the
    // groups up.
    int group = 0, other = 0;
    Box<float> a{0.0f}, b{0.0f}, c{0.0f};
    int completions = 0;
    tweens.To(a.Get(), a.Set(), 1.0f, 1.0f).SetTarget(&group).OnComplete([&] { ++completions; });
    tweens.To(b.Get(), b.Set(), 1.0f, 1.0f).SetTarget(&group).OnComplete([&] { ++completions; });
    Tween kept = tweens.To(c.Get(), c.Set(), 1.0f, 1.0f).SetTarget(&other);
    Tween untargeted = tweens.DelayedCall(1.0f, [] {});
    EXPECT_TRUE(tweens.IsTweening(&group));

    EXPECT_EQ(tweens.KillByTarget(&group), 2);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tweens.IsTweening(&group));
    EXPECT_TRUE(kept.IsActive());
    // A null target (say, an object already gone) must not sweep up every tween
    // that was never given one.
    EXPECT_EQ(tweens.KillByTarget(nullptr), 0);
    EXPECT_FALSE(tweens.IsTweening(nullptr));
    EXPECT_TRUE(untargeted.IsActive());
    // Four tweens were made and two killed, leaving kept and untargeted. Completing kept then
    // leaves one.
    EXPECT_EQ(tweens.CountActive(), 2);

    EXPECT_EQ(tweens.CompleteByTarget(&other), 1);
    EXPECT_EQ(c.value, 1.0f);
    EXPECT_EQ(tweens.CountActive(), 1);
}

TEST_F(KillTest, KillByTargetWithCompleteRunsEachOnComplete) {
    int target = 0;
    Box<float> a{0.0f}, b{0.0f};
    int completions = 0;
    tweens.To(a.Get(), a.Set(), 2.0f, 1.0f).SetTarget(&target).OnComplete([&] { ++completions; });
    tweens.To(b.Get(), b.Set(), 3.0f, 1.0f).SetTarget(&target).OnComplete([&] { ++completions; });
    EXPECT_EQ(tweens.KillByTarget(&target, true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(a.value, 2.0f);
    EXPECT_EQ(b.value, 3.0f);
}

TEST_F(KillTest, KillByIdAndKillAll) {
    int calls = 0;
    tweens.DelayedCall(1.0f, [&] { ++calls; }).SetId(7);
    tweens.DelayedCall(1.0f, [&] { ++calls; }).SetId("retry");
    tweens.DelayedCall(1.0f, [&] { ++calls; }).SetId(8);
    tweens.DelayedCall(1.0f, [&] { ++calls; });
    EXPECT_EQ(tweens.KillById(7), 1);
    EXPECT_EQ(tweens.KillById("retry"), 1);
    EXPECT_EQ(tweens.KillById("7"), 0);  // a text id is not a number id
    EXPECT_EQ(tweens.CountActive(), 2);
    // What remains is the call with id 8 and the one with no id. Completing both brings calls to
    // 2, which also shows that the two killed by id ran nothing.
    EXPECT_EQ(tweens.KillAll(true), 2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(tweens.CountActive(), 0);
}

// Test locals are destroyed before the fixture's scheduler, so callbacks run from its destructor
// would reach dead references.
TEST_F(KillTest, DestroyingTheSchedulerRunsNoCallbacks) {
    int calls = 0;
    {
        Tweens local;
        local.DelayedCall(1.0f, [&] { ++calls; }).OnKill([&] { ++calls; });
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine::test

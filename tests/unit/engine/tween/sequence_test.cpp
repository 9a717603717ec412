/*
 * Checks how a sequence lays tweens, callbacks and gaps on one timeline and plays them as a single
 * tween. A test builds the timeline first, since edits are refused once it has started, then
 * advances the scheduler and compares the recorded order or the Box values with the times worked
 * out by hand. Adding a tween hands it over: from then on it is timed, paused and killed through
 * the sequence. The fixture adds named callbacks that write to a shared order list, and a cleared
 * log for the tests that expect warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tween_test_support.h"

namespace engine::test {
namespace {

class SequenceTest : public TweensTest {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The log is static and would otherwise carry lines over from an earlier test, letting
        // Log::Contains match a warning that this one did not cause.
        Log::ClearLines();
    }
    // Keeps its own copy of the text, because the callback runs long after the argument is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { order.push_back(what); };
    }
    // The timer plays on the fixture's scheduler by itself unless a sequence takes it in.
    Tween Timer(float seconds, std::string what) { return tweens.DelayedCall(seconds, Note(what)); }

    std::vector<std::string> order;
};

using Order = std::vector<std::string>;

TEST_F(SequenceTest, ItemsPlayInTimelineOrder) {
    engine::Sequence seq = tweens.Sequence();
    seq.AppendCallback(Note("start"))     // at 0
        .Append(Timer(1.0f, "A"))         // 0 .. 1
        .Join(Timer(0.5f, "B"))           // 0 .. 0.5
        .AppendCallback(Note("mid"))      // at 1
        .Append(Timer(1.0f, "C"))         // 1 .. 2
        .Insert(0.25f, Timer(0.5f, "D"))  // 0.25 .. 0.75
        .AppendInterval(0.5f)             // 2 .. 2.5
        .AppendCallback(Note("end"))      // at 2.5
        .OnComplete(Note("sequence"));
    // Only the appended items add length here: 1 + 1 + 0.5. B and D end inside that span.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    EXPECT_EQ(tweens.CountActive(), 1);  // the nested tweens belong to the sequence

    Frames(20, 0.25f);
    // A ends and mid sits at the same moment, 1 s; the item added first comes first.
    EXPECT_EQ(order, (Order{"start", "B", "D", "A", "mid", "C", "end", "sequence"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, OneLongStepPlaysEveryItemOnceAndCompletes) {
    engine::Sequence seq = tweens.Sequence();
    seq.Append(Timer(1.0f, "A"))
        .AppendCallback(Note("cb"))
        .Append(Timer(1.0f, "B"))
        .OnComplete(Note("sequence"));
    // Items must still run in timeline order when a single step covers the whole sequence, with
    // its own OnComplete last.
    Frame(100.0f);
    EXPECT_EQ(order, (Order{"A", "cb", "B", "sequence"}));
}

TEST_F(SequenceTest, NestedTweensTakeTheirStartValuesWhenReached) {
    Box<float> x{0.0f}, y{0.0f}, z{1.0f};
    engine::Sequence seq = tweens.Sequence();
    seq.Append(tweens.To(x.Get(), x.Set(), 10.0f, 1.0f).SetEase(Ease::Linear))
        .Append(tweens.To(y.Get(), y.Set(), 4.0f, 1.0f).SetEase(Ease::Linear))
        .Join(tweens.To(z.Get(), z.Set(), 0.0f, 0.5f).SetEase(Ease::Linear));
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x.value, 5.0f);
    // At 0.5 s only x is due. An early write here would mean the later tweens had already taken
    // their start values.
    EXPECT_EQ(y.writes, 0);
    EXPECT_EQ(z.writes, 0);
    y.value = 2.0f;  // moved by something else before the sequence gets there
    // At 1.5 s y is halfway from its new value 2 to 4, which is 3; a start taken at creation would
    // give 2. z needed only 0.5 s and is done.
    Frame(1.0f);
    EXPECT_EQ(x.value, 10.0f);
    EXPECT_FLOAT_EQ(y.value, 3.0f);
    EXPECT_EQ(z.value, 0.0f);
}

TEST_F(SequenceTest, PrependAndDelaysShiftItems) {
    Box<float> x{0.0f}, y{0.0f};
    engine::Sequence seq = tweens.Sequence();
    seq.Append(tweens.To(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear))
        .PrependInterval(0.5f)
        .Join(tweens.To(y.Get(), y.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f))
        .Prepend(Timer(0.25f, "first"));
    // first 0 .. 0.25; x 0.75 .. 1.75; y joins at the top, its delay puts it at 0.25
    // and the prepended timer pushes everything on by 0.25: 0.5 .. 1.5.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
    Frame(0.25f);
    EXPECT_EQ(order, Order{"first"});
    // Now at 1 s: x began at 0.75 and is a quarter through, y began at 0.5 and is halfway.
    Frame(0.75f);
    EXPECT_FLOAT_EQ(x.value, 0.25f);
    EXPECT_FLOAT_EQ(y.value, 0.5f);
}

TEST_F(SequenceTest, RestartLoopsPutNestedTweensBackAndRepeatCallbacks) {
    Box<float> x{0.0f};
    int calls = 0, steps = 0;
    tweens.Sequence()
        .AppendCallback([&] { ++calls; })
        .Append(tweens.To(x.Get(), x.Set(), 10.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; });
    Frame(1.5f);
    // Halfway through the second cycle. x must have been put back to 0 for this to read 5;
    // starting again from 10 would leave it at 10.
    EXPECT_FLOAT_EQ(x.value, 5.0f);
    EXPECT_EQ(calls, 2);
    Frame(10.0f);
    EXPECT_EQ(x.value, 10.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(steps, 3);
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwardsAndEndsExactlyAtTheStart) {
    Box<float> x{2.0f};
    int startCalls = 0, endCalls = 0;
    tweens.Sequence()
        .AppendCallback([&] { ++startCalls; })
        .Append(tweens.To(x.Get(), x.Set(), 10.0f, 1.0f).SetEase(Ease::InOutSine))
        .AppendCallback([&] { ++endCalls; })
        .SetLoops(2, LoopType::Yoyo);
    // Reaching the turn exactly: the forward cycle has ended and the backward one has used no time
    // yet.
    Frame(1.0f);
    EXPECT_EQ(x.value, 10.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x.value, 6.0f);  // in-out sine is symmetric: halfway is halfway
    Frame(0.5f);
    EXPECT_EQ(x.value, 2.0f);
    // Going home passes the start callback again; the turn at the end is passed once.
    EXPECT_EQ(startCalls, 2);
    EXPECT_EQ(endCalls, 1);
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Box<float> x{0.0f};
    engine::Sequence inner = tweens.Sequence();
    inner.AppendInterval(0.5f).Append(
        tweens.To(x.Get(), x.Set(), 1.0f, 0.5f).SetEase(Ease::Linear));
    engine::Sequence outer = tweens.Sequence();
    outer.Append(Timer(1.0f, "first")).Append(inner).AppendCallback(Note("after"));
    // The inner sequence is 0.5 s of waiting plus a 0.5 s tween, so it fills 1 .. 2 of the outer
    // one.
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    // 0.75 s into the inner sequence, which is 0.25 s into its tween, hence half of 1.
    Frame(1.75f);
    EXPECT_FLOAT_EQ(x.value, 0.5f);
    Frame(0.25f);
    EXPECT_EQ(x.value, 1.0f);
    EXPECT_EQ(order, (Order{"first", "after"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillingASequenceKillsWhatIsInside) {
    Box<float> x{0.0f};
    int childKills = 0;
    // The handle is kept so the test can see the nested tween die along with its sequence.
    Tween child = tweens.To(x.Get(), x.Set(), 1.0f, 1.0f).OnKill([&] { ++childKills; });
    engine::Sequence seq = tweens.Sequence();
    seq.Append(child).Append(Timer(1.0f, "never"));
    Frame(0.5f);
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(childKills, 1);
    // Long enough for the second timer to have fired if it had been released to play alone.
    Frame(5.0f);
    EXPECT_TRUE(order.empty());
}

TEST_F(SequenceTest, CompletingASequenceFinishesEverythingInOrder) {
    Box<float> x{0.0f};
    engine::Sequence seq = tweens.Sequence();
    seq.Append(tweens.To(x.Get(), x.Set(), 3.0f, 1.0f))
        .AppendCallback(Note("cb"))
        .Append(Timer(1.0f, "timer"))
        .OnComplete(Note("sequence"));
    Frame(0.25f);
    // The timer lies beyond the current 0.25 s, yet completing still runs it, after the callback
    // that precedes it on the timeline.
    seq.Kill(true);
    EXPECT_EQ(x.value, 3.0f);
    EXPECT_EQ(order, (Order{"cb", "timer", "sequence"}));
    EXPECT_EQ(tweens.CountActive(), 0);
}

TEST_F(SequenceTest, NestedTweensAreControlledThroughTheirSequence) {
    Box<float> x{0.0f};
    Tween child = tweens.To(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    engine::Sequence seq = tweens.Sequence();
    seq.Append(child);
    child.Kill();
    child.Pause();
    child.SetLoops(5);
    EXPECT_TRUE(
        Log::Contains("tween: a tween inside a sequence cannot be killed on its own; "
                      "control its sequence",
                      LogLevel::Warning));
    EXPECT_TRUE(child.IsActive());
    // Had SetLoops(5) been accepted, the nested tween and so the sequence would be longer than 1
    // s.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    seq.Pause();
    // The nested tween was not paused directly; its state follows that of the sequence.
    EXPECT_FALSE(child.IsPlaying());
    seq.Play();
    EXPECT_TRUE(child.IsPlaying());
    Frame(1.0f);
    EXPECT_EQ(x.value, 1.0f);
}

TEST_F(SequenceTest, RefusedEditsChangeNothing) {
    Tween started = Timer(5.0f, "started");
    // Makes the first timer start on its own, which is what bars it from joining.
    Frame(0.1f);
    Tween endless = Timer(1.0f, "endless").SetLoops(-1);
    engine::Sequence seq = tweens.Sequence();
    seq.Append(started);  // already playing on its own
    EXPECT_TRUE(Log::Contains("tween: a tween that has started playing cannot join a sequence"));
    seq.Append(seq);
    EXPECT_TRUE(Log::Contains("tween: a sequence cannot contain itself"));
    seq.Append(endless);  // plays once inside
    EXPECT_TRUE(Log::Contains("tween: endless loops inside a sequence play once"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    engine::Sequence other = tweens.Sequence();
    other.Append(endless);
    EXPECT_TRUE(Log::Contains("tween: a tween can be inside only one sequence"));
    // The endless timer already belongs to seq, so the second sequence stays empty.
    EXPECT_EQ(other.Duration(), 0.0f);

    // Starts seq, so that the next Append comes too late.
    Frame(0.5f);
    seq.Append(Timer(1.0f, "late"));
    EXPECT_TRUE(Log::Contains("tween: a sequence cannot be changed once it has started playing"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Frame(10.0f);
    // Refused tweens were never taken in: they play on their own.
    EXPECT_EQ(order, (Order{"started", "endless", "late"}));
}

TEST_F(SequenceTest, RunsOnRealTimeWhileTheGameIsPaused) {
    Box<float> alpha{0.0f};
    tweens.Sequence()
        .AppendInterval(0.5f)
        .Append(tweens.To(alpha.Get(), alpha.Set(), 1.0f, 0.5f))
        .SetUpdate(UpdateKind::Frame, true);
    // Game time stands still while 50 steps of 0.02 s of real time cover the 1 s timeline. The
    // setting is made on the sequence and has to reach the tween inside.
    for (int i = 0; i < 50; ++i) tweens.Advance(UpdateKind::Frame, 0.0f, 0.02f);
    EXPECT_EQ(alpha.value, 1.0f);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnTheNextAdvance) {
    bool done = false;
    tweens.Sequence().OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    // Even a step of no time completes it, but not the building of the sequence itself.
    tweens.Advance(UpdateKind::Frame, 0.0f, 0.0f);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace engine::test

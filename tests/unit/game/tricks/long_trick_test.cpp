#include "game/tricks/long_trick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Frame steps of 1/64 s: exact in binary, so a score grows by exactly 1.5625 a frame
// and the 0.5 s and 1 s timers run out on known frames (32 and 64).
constexpr float Dt = 1.0f / 64.0f;
constexpr float PerFrame = 100.0f * Dt;

// Records every event of one trick as text, in the order raised.
class TrickProbe {
  public:
    explicit TrickProbe(LongTrick& trick) : _trick(trick) {
        trick.OnActivate.Add([this] { log.push_back("activate"); });
        trick.OnScoreUpdate.Add([this](float s) { log.push_back("score " + std::to_string(s)); });
        trick.OnTimeout.Add([this] { log.push_back("timeout"); });
        trick.OnHide.Add([this] { log.push_back("hide"); });
        trick.OnDeactivate.Add(
            [this](float s) { log.push_back("deactivate " + std::to_string(s)); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _trick.Update(Dt);
    }
    // Events raised since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : log)
            if (e.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    std::vector<std::string> log;

  private:
    LongTrick& _trick;
};

std::string Score(float s) { return "score " + std::to_string(s); }
std::string Deactivate(float s) { return "deactivate " + std::to_string(s); }

using S = LongTrick::State;

TEST(LongTrick, FreshTrickRunsThroughEveryStateWithItsEventsInOrder) {
    LongTrick trick(50.0f);
    TrickProbe probe(trick);
    EXPECT_EQ(trick.CurrentState(), S::disabled);

    trick.Start(0.0f);
    EXPECT_EQ(trick.CurrentState(), S::disabled);  // the frame step acts, not the request
    probe.Frames(1);
    EXPECT_EQ(probe.Take(), std::vector<std::string>{"activate"});  // no growth that frame
    EXPECT_EQ(trick.CurrentState(), S::active);
    EXPECT_FLOAT_EQ(trick.Score(), 50.0f);

    probe.Frames(2);
    EXPECT_EQ(probe.Take(),
              (std::vector<std::string>{Score(50 + PerFrame), Score(50 + 2 * PerFrame)}));

    trick.Stop(false, true);
    EXPECT_EQ(probe.Take(), std::vector<std::string>{"timeout"});
    EXPECT_EQ(trick.CurrentState(), S::timeoutHide);

    probe.Frames(31);
    EXPECT_TRUE(probe.Take().empty());
    probe.Frames(1);  // 0.5 s shown after the stop
    EXPECT_EQ(probe.Take(), std::vector<std::string>{"hide"});
    EXPECT_EQ(trick.CurrentState(), S::timeoutDisable);

    probe.Frames(63);
    EXPECT_TRUE(probe.Take().empty());
    probe.Frames(1);  // then 1 s lingering
    EXPECT_EQ(probe.Take(), std::vector<std::string>{Deactivate(50 + 2 * PerFrame)});
    EXPECT_EQ(trick.CurrentState(), S::disabled);

    probe.Frames(200);
    EXPECT_TRUE(probe.Take().empty());
}

// Each case: a trick that was active for `activeFrames` growth frames is stopped
// normally, then after `gapFrames` frames started again with `delay`; the table says
// whether the display is told to show it again and what it finally banks.
TEST(LongTrick, ResumingBeforeItBanksKeepsTheScore) {
    struct Case {
        const char* name;
        int gapFrames;
        float delay;
        bool activatesAgain;
        int framesToActive;  // frames from the new start until it is active
    } cases[] = {
        {"restart while still shown", 10, 0.0f, false, 1},
        {"restart while lingering", 50, 0.0f, true, 1},
        {"take-off while still shown", 19, 0.5f, false, 32},  // 0.3 s after landing
        {"take-off while lingering", 77, 0.5f, true, 32},     // 1.2 s after landing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LongTrick trick(50.0f);
        TrickProbe probe(trick);
        trick.Start(0.0f);
        probe.Frames(1 + 64);  // 150 points
        trick.Stop(false, true);
        probe.Frames(c.gapFrames);
        probe.Take();

        trick.Start(c.delay);
        probe.Frames(c.framesToActive - 1);
        EXPECT_NE(trick.CurrentState(), S::active);
        EXPECT_EQ(probe.Count("hide") + probe.Count("deactivate"), 0)
            << "timers run while a start waits";
        probe.Frames(1);
        EXPECT_EQ(trick.CurrentState(), S::active);
        EXPECT_EQ(probe.Count("activate"), c.activatesAgain ? 1 : 0);
        EXPECT_FLOAT_EQ(trick.Score(), 150.0f);

        probe.Frames(64);
        trick.Stop(false, true);
        probe.Frames(96);
        EXPECT_EQ(probe.log.back(), Deactivate(250.0f));
        EXPECT_EQ(probe.Count("deactivate"), 1);
    }
}

TEST(LongTrick, StopBeforeTheDelayedStartCancelsItAndBanksNothing) {
    LongTrick trick(50.0f);
    TrickProbe probe(trick);
    trick.Start(0.5f);
    probe.Frames(31);  // 0.484 s in the air
    EXPECT_TRUE(trick.IsStartPending());
    trick.Stop(false, true);
    EXPECT_FALSE(trick.IsStartPending());
    probe.Frames(300);
    EXPECT_TRUE(probe.log.empty());
    EXPECT_EQ(trick.CurrentState(), S::disabled);
}

TEST(LongTrick, DelayedStartBecomesActiveExactlyWhenTheDelayRunsOut) {
    LongTrick trick(50.0f);
    TrickProbe probe(trick);
    trick.Start(0.5f);
    probe.Frames(31);
    EXPECT_EQ(trick.CurrentState(), S::disabled);
    probe.Frames(1);
    EXPECT_EQ(trick.CurrentState(), S::active);
    EXPECT_EQ(probe.Take(), std::vector<std::string>{"activate"});
}

// An immediate stop skips the time on screen and the lingering: the trick is over
// two frames later, banked or lost by the flag given to the stop.
TEST(LongTrick, ImmediateStopEndsWithinTwoFramesFromAnyState) {
    struct Case {
        const char* name;
        int framesAfterNormalStop;  // -1: still active at the immediate stop
        bool canAddScore;
        int framesToEnd;
        float banked;
    } cases[] = {
        {"active, banked", -1, true, 2, 150.0f},          {"active, lost", -1, false, 2, 0.0f},
        {"shown after its end, lost", 5, false, 2, 0.0f}, {"lingering, lost", 40, false, 1, 0.0f},
        {"lingering, banked", 40, true, 1, 150.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LongTrick trick(50.0f);
        TrickProbe probe(trick);
        trick.Start(0.0f);
        probe.Frames(1 + 64);
        if (c.framesAfterNormalStop >= 0) {
            trick.Stop(false, true);
            probe.Frames(c.framesAfterNormalStop);
        }
        probe.Take();
        trick.Stop(true, c.canAddScore);
        EXPECT_EQ(probe.Count("timeout"), c.framesAfterNormalStop < 0 ? 1 : 0);
        probe.Frames(c.framesToEnd - 1);
        EXPECT_EQ(probe.Count("deactivate"), 0);
        probe.Frames(1);
        ASSERT_EQ(probe.Count("deactivate"), 1);
        EXPECT_EQ(probe.log.back(), Deactivate(c.banked));
    }
}

TEST(LongTrick, StopOfADisabledTrickRaisesNothing) {
    LongTrick trick(50.0f);
    TrickProbe probe(trick);
    trick.Stop(true, true);
    trick.Stop(false, false);
    probe.Frames(10);
    EXPECT_TRUE(probe.log.empty());
}

TEST(LongTrick, AFreshStartAfterBankingBeginsAgainFromTheStartScore) {
    LongTrick trick(50.0f);
    TrickProbe probe(trick);
    trick.Start(0.0f);
    probe.Frames(1 + 64);
    trick.Stop(false, true);
    probe.Frames(96);
    trick.Start(0.0f);
    probe.Frames(1);
    EXPECT_FLOAT_EQ(trick.Score(), 50.0f);
}

}  // namespace

/*
 * Checks when waiting routines resume and stop, and how tweens and fixed steps follow scaled or
 * real time. Each test builds its own Engine and moves virtual time by running frames, sixty to a
 * second. Ticker leaves a mark after each wait, so its marks show how far the routine got.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "probe.h"

using engine::Engine;
using engine::GameObject;
using engine::Routine;

namespace {

class Ticker : public test::Probe {
  public:
    std::vector<std::string> marks;
    Routine Run() {
        marks.push_back("begin");
        co_await engine::NextFrame{};
        marks.push_back("frame");
        co_await engine::WaitSeconds{0.5f};
        marks.push_back("half second");
        // The condition reads counter through this, so the test ends the wait by setting it.
        co_await engine::WaitUntil{[this] { return counter > 0; }};
        marks.push_back("until");
    }
};

TEST(Routines, RunToFirstWaitThenResumePerFrameAndStopWithOwner) {
    Engine e;
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    t->StartRoutine(t->Run());
    EXPECT_EQ(t->marks, std::vector<std::string>{"begin"});
    e.RunFrame();
    EXPECT_EQ(t->marks.size(), 2u);
    // 0.4 s falls short of the 0.5 s wait; the 0.2 s after it makes 0.6 and passes it.
    e.RunSeconds(0.4);
    EXPECT_EQ(t->marks.size(), 2u);
    e.RunSeconds(0.2);
    EXPECT_EQ(t->marks.back(), "half second");
    t->counter = 1;
    e.RunFrame();
    EXPECT_EQ(t->marks.back(), "until");
    EXPECT_EQ(e.routineCount(), 0);

    // Disabling the owner stops a waiting routine for good.
    t->counter = 0;
    t->StartRoutine(t->Run());
    e.RunFrame();
    t->SetEnabled(false);
    EXPECT_EQ(e.routineCount(), 0);
    t->SetEnabled(true);
    e.RunSeconds(1);
    // Had the routine survived the disabling, this full second would have made "half second" the
    // last mark.
    EXPECT_EQ(t->marks.back(), "frame");
}

TEST(EngineTime, GameTimeTweensStopAtTimeScaleZeroRealTimeOnesGoOn) {
    Engine e;
    int game = 0, real = 0;
    e.tweens().DelayedCall(0.5f, [&] { ++game; });
    e.tweens().DelayedCall(0.5f, [&] { ++real; }).SetUpdate(engine::UpdateKind::Frame, true);
    engine::Time::SetTimeScale(0);
    e.RunSeconds(0);  // no game time passes at scale 0
    e.RunFrames(60);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    EXPECT_DOUBLE_EQ(engine::Time::time(), 0.0);
    EXPECT_NEAR(engine::Time::unscaledTime(), 1.0, 1e-9);
    engine::Time::SetTimeScale(1);
    // 31 frames are about 0.517 s, just past the 0.5 s delay.
    e.RunFrames(31);
    EXPECT_EQ(game, 1);
}

TEST(EngineTime, FixedStepsFollowScaledTimeAtFiftyPerSecond) {
    Engine e;
    struct Counter : test::Probe {
        int fixed = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++fixed;
            seenDelta = engine::Time::deltaTime();
        }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    e.RunFrames(60);  // one virtual second
    EXPECT_EQ(c->fixed, 50);
    EXPECT_FLOAT_EQ(c->seenDelta, 0.02f);
    EXPECT_EQ(engine::Time::frameCount(), 60);
    engine::Time::SetTimeScale(0.5f);
    e.RunFrames(60);
    // Sixty frames at half speed are 0.5 s of game time: 25 more steps on top of 50.
    EXPECT_EQ(c->fixed, 75);
}

}  // namespace

// The coin counter of the win screen on the shipped layout: the values shown at once,
// the wait on real time, the two counters running together, and the row breaking up
// once the trick points have run out.
#include "game/ui/win/trick_coins.h"

#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/text.h"
#include "win_fixture.h"

namespace win_test {
namespace {

class TrickCoinsCounter : public WinFixture {
  protected:
    void SetUp() override {
        WinFixture::SetUp();
        // No race in this scene: the win screen leaves the counter to the test.
        screen = Open("Prefabs/UI/Win Panel");
        ASSERT_NE(screen, nullptr);
        e->RunFrame();
        counter = Find<TrickCoins>(screen, "Card/Trick Coins");
        points = Find<engine::Text>(screen, "Card/Trick Coins/Trick Points");
        coins = Find<engine::Text>(screen, "Card/Trick Coins/Coins");
        layout = Find<engine::HorizontalLayoutGroup>(screen, "Card/Trick Coins");
        ASSERT_TRUE(counter && points && coins && layout);
    }
    static int Number(const engine::Text* t) { return std::stoi(t->text()); }
    float PointsAlpha() { return points->gameObject().GetComponent<engine::CanvasGroup>()->alpha; }
    // Runs frames until `seconds` of real time have passed since `from`.
    void RunUntil(double from, double seconds) {
        while (engine::Time::unscaledTime() - from < seconds - 1e-6) e->RunFrame();
    }

    GameObject* screen = nullptr;
    TrickCoins* counter = nullptr;
    engine::Text *points = nullptr, *coins = nullptr;
    engine::HorizontalLayoutGroup* layout = nullptr;
};

TEST_F(TrickCoinsCounter, CountsTrickPointsIntoCoinsAfterTheDelay) {
    counter->UpdateValues(123, 50, 1.5f);
    EXPECT_EQ(points->text(), "1230 =");
    EXPECT_EQ(coins->text(), "50");
    const double t0 = engine::Time::unscaledTime();
    RunUntil(t0, 1.45);
    EXPECT_EQ(points->text(), "1230 =");
    EXPECT_EQ(coins->text(), "50");

    // Both counters move together, each one way only, and meet their ends at 0.8 s.
    int lastCoins = 50, lastPoints = 1230, framesBetween = 0;
    while (engine::Time::unscaledTime() - t0 < 1.5 + 0.8 + 0.02) {
        e->RunFrame();
        ASSERT_EQ(points->text().substr(points->text().size() - 2), " =");
        const int c = Number(coins), p = Number(points);
        EXPECT_GE(c, lastCoins);
        EXPECT_LE(p, lastPoints);
        if (c > 50 && c < 173) {
            ++framesBetween;
            EXPECT_GT(p, 0);
            EXPECT_LT(p, 1230);
        }
        lastCoins = c;
        lastPoints = p;
    }
    EXPECT_GT(framesBetween, 30);  // counted over the frames, not jumped
    EXPECT_EQ(coins->text(), "173");
    EXPECT_EQ(points->text(), "0 =");
}

TEST_F(TrickCoinsCounter, TheRowBreaksUpTwoFramesAfterTheCountAndTheCoinsSlideToTheMiddle) {
    counter->UpdateValues(40, 0, 0.5f);
    const double t0 = engine::Time::unscaledTime();
    // Counting ends 1.3 s in (a frame or two later, as each delayed step starts on the
    // next frame); the row holds until then.
    RunUntil(t0, 1.29);
    EXPECT_TRUE(layout->enabled());
    EXPECT_FLOAT_EQ(PointsAlpha(), 1.0f);
    while (layout->enabled() && engine::Time::unscaledTime() - t0 < 2.0) e->RunFrame();
    const double t1 = engine::Time::unscaledTime();
    EXPECT_EQ(points->text(), "0 =");
    EXPECT_GE(t1 - t0, 1.3 + 2.0 / 60 - 1e-6);
    EXPECT_LE(t1 - t0, 1.3 + 5.0 / 60 + 1e-6);
    RunUntil(t1, 0.12);
    EXPECT_GT(PointsAlpha(), 0.0f);
    EXPECT_LT(PointsAlpha(), 1.0f);
    EXPECT_NE(coins->transform().localPosition().x, 35.0f);
    RunUntil(t1, 0.3);
    EXPECT_FLOAT_EQ(PointsAlpha(), 0.0f);
    RunUntil(t1, 0.55);
    EXPECT_FLOAT_EQ(coins->transform().localPosition().x, 35.0f);
    // Laid out again later, the label stays where it slid to.
    e->RunFrames(5);
    EXPECT_FLOAT_EQ(coins->transform().localPosition().x, 35.0f);
    EXPECT_EQ(coins->text(), "40");
}

TEST_F(TrickCoinsCounter, TheWaitRunsOnRealTimeWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    counter->UpdateValues(10, 5, 0.5f);
    const double t0 = engine::Time::unscaledTime();
    RunUntil(t0, 0.6);
    EXPECT_NE(coins->text(), "5");  // counting has begun
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TrickCoinsCounter, ANewCountReplacesTheOneUnderWay) {
    counter->UpdateValues(100, 0, 0.2f);
    e->RunFrames(20);
    counter->UpdateValues(7, 3, 0.2f);
    EXPECT_EQ(points->text(), "70 =");
    EXPECT_EQ(coins->text(), "3");
    e->RunFrames(120);
    EXPECT_EQ(coins->text(), "10");
    EXPECT_EQ(points->text(), "0 =");
}

}  // namespace
}  // namespace win_test

// The bonus button on the shipped "Win Panel Reward" layout: its labels, the press
// that stops the bar and asks for an ad, and the payout only when the ad pays.
#include "game/ui/win/award_button.h"

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/key_save.h"
#include "game/ui/win/award_bar.h"
#include "game/ui/win/award_items.h"
#include "win_fixture.h"

namespace win_test {
namespace {

TEST(AwardButtonRules, LabelShowsTheProductInItsShortestForm) {
    // The label is the whole product, while extra is only what comes on top of the base coins: 40
    // x 5 shows +200 but adds 160. Cutting applies to the difference, so 7 x 1.5 = 10.5 leaves 3.5
    // and adds 3.
    const struct {
        int base;
        float rate;
        const char* label;
        int extra;
    } cases[] = {
        {37, 1.5f, "+55.5", 18},  // 18.5 extra, cut toward zero
        {37, 1.0f, "+37", 0},
        {37, 2.0f, "+74", 37},
        {40, 5.0f, "+200", 160},
        {7, 1.5f, "+10.5", 3},
        {7, 1.1f, "+7.7000003", 0},  // the single-precision product, as it
                                     // is shown
        {0, 3.0f, "+0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AwardButton::BonusLabel(c.base, c.rate), c.label) << c.base << " x " << c.rate;
        EXPECT_EQ(AwardButton::ExtraCoins(c.base, c.rate), c.extra) << c.base << " x " << c.rate;
    }
}

// Wins a race first and then opens the reward screen on its result, so the button works with coins
// really earned.
class BonusScreen : public WinFixture {
  protected:
    void SetUp() override {
        WinFixture::SetUp();
        KeySave::SetInt(KeySave::level, 3);  // saved 4 after the win: "Level 5" loads next
        KeySave::SetCoins(1000);
        BuildRace();
        tricks->Drift().OnDeactivate.Raise(400.0f);  // 40 trick coins at the default rate
        FinishInOrder({player});
        // Read after the win has paid and before the screen opens, so any later difference is the
        // bonus alone.
        coinsAfterWin = KeySave::Coins();
        screen = Open("Prefabs/UI/Win Panel Reward");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers unchecked.
        ASSERT_NE(screen, nullptr);
        e->RunFrame();
        bar = Find<AwardBar>(screen, "Card/Award Bar");
        button = Find<AwardButton>(screen, "Card/Bonus");
        label = Find<engine::Text>(screen, "Card/Bonus/Label");
        decline = Find<engine::Text>(screen, "Card/Decline/Label");
        ASSERT_TRUE(bar && button && label && decline);
    }
    // The engine button must accept the press even when the bonus was already pressed; ignoring
    // repeats is left to AwardButton.
    void Press() { ASSERT_TRUE(button->gameObject().GetComponent<engine::Button>()->Press()); }

    GameObject* screen = nullptr;
    AwardBar* bar = nullptr;
    AwardButton* button = nullptr;
    engine::Text *label = nullptr, *decline = nullptr;
    int coinsAfterWin = 0;
};

TEST_F(BonusScreen, LabelsFollowTheRaceCoinsAndTheArrow) {
    const int base = game->PlayerTrickCoins();
    ASSERT_GT(base, 0);
    EXPECT_EQ(button->BaseCoins(), base);
    EXPECT_EQ(decline->text(), std::to_string(base) + " 就够了");
    // The label is compared after every frame, so it may not lag even one frame behind the arrow
    // when the multiplier changes.
    for (int i = 0; i < 90; ++i) {
        e->RunFrame();
        EXPECT_EQ(label->text(), AwardButton::BonusLabel(base, bar->BonusRate())) << "frame " << i;
    }
}

TEST_F(BonusScreen, APressStopsTheBarGrowsItsSegmentAndAsksForAnAdASecondLater) {
    e->RunFrames(40);
    Press();
    const double pressedAt = engine::Time::unscaledTime();
    EXPECT_TRUE(button->Pressed());
    EXPECT_FALSE(bar->IsMoving());
    const float value = bar->Value();
    // Looked up after the press, when the stopped bar no longer changes its segment.
    auto* item = bar->gameObject().GetComponent<AwardItems>()->Item(bar->BonusId());
    ASSERT_NE(item, nullptr);
    // Nothing may be requested up to 0.95 s. The five frames after the loop, about 0.08 s at 60
    // per second, carry the clock past the full second.
    while (engine::Time::unscaledTime() - pressedAt < 0.95) {
        e->RunFrame();
        ASSERT_TRUE(ad.requests.empty());
    }
    e->RunFrames(5);
    ASSERT_EQ(ad.requests.size(), 1u);
    EXPECT_EQ(ad.requests[0].placement, AdsManager::AdPlacement::reward_money);
    EXPECT_NEAR(item->transform().localScale().x, 1.63f, 1e-4f);
    EXPECT_NEAR(item->transform().localScale().y, 1.63f, 1e-4f);
    EXPECT_EQ(bar->Value(), value);
    // Further presses change nothing, even before any ad was shown.
    Press();
    e->RunFrames(90);
    EXPECT_EQ(ad.requests.size(), 1u);
    EXPECT_EQ(KeySave::Coins(), coinsAfterWin);
}

TEST_F(BonusScreen, TheAdsRewardPaysTheExtraAndLoadsTheNextLevel) {
    e->RunFrames(25);
    Press();
    // The bar stands still after the press, so this is the rate the payout has to use.
    const float rate = bar->BonusRate();
    // 70 frames are about 1.17 s, enough to pass the one-second delay before the request.
    e->RunFrames(70);
    ASSERT_EQ(ad.requests.size(), 1u);
    EXPECT_EQ(LoadedScene(), "");
    ad.Grant();
    EXPECT_EQ(KeySave::Coins(), coinsAfterWin + AwardButton::ExtraCoins(button->BaseCoins(), rate));
    EXPECT_GT(rate, 1.0f);  // the layout's multipliers all pay something
    e->RunFrame();
    EXPECT_EQ(LoadedScene(), "Level 5");
}

TEST_F(BonusScreen, NoAdMeansNoPayAndTheButtonStaysPressed) {
    e->RunFrames(10);
    Press();
    // Two seconds pass with the request unanswered: asking for an ad neither pays, nor restarts
    // the bar, nor loads a level.
    e->RunFrames(120);
    ASSERT_EQ(ad.requests.size(), 1u);  // never granted
    EXPECT_EQ(KeySave::Coins(), coinsAfterWin);
    EXPECT_TRUE(button->Pressed());
    EXPECT_FALSE(bar->IsMoving());
    EXPECT_EQ(LoadedScene(), "");
}

TEST_F(BonusScreen, TheGrantStillPaysWhenTheScreenIsGone) {
    Press();
    e->RunFrames(70);
    ASSERT_EQ(ad.requests.size(), 1u);
    // Worked out before the screen is destroyed, since button and bar go with it and must not be
    // touched afterwards. The grant then has to pay without either of them.
    const int extra = AwardButton::ExtraCoins(button->BaseCoins(), bar->BonusRate());
    engine::DestroyImmediate(screen);
    ad.Grant();
    EXPECT_EQ(KeySave::Coins(), coinsAfterWin + extra);
}

}  // namespace
}  // namespace win_test

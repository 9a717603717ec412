// The collection screen's rules, pressed through its buttons and tiles like a finger:
// buying, selecting, upgrading, the ad offers and the saved values that are out of range.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/garage/car_slot_ui_values.h"
#include "game/garage/collection/car_strip_scroll.h"
#include "unit/game/garage/collection/collection_fixture.h"

using namespace collection_test;

namespace {

// Gives an empty string both when no "skin_unlock" event was sent and when the event has no
// "unlock_type", so a refused purchase can be checked with a plain comparison to "".
std::string UnlockType() {
    auto event = sdk::AnalyticsSdk::Last("skin_unlock");
    if (!event) return "";
    const auto* type = event->Find("unlock_type");
    return type ? std::get<std::string>(*type) : "";
}

}  // namespace

// ---- buying ----

struct BuyCase {
    const char* what;
    int coinsOverPrice;  // the balance, relative to the model's price
    int model;
    bool bought;
};

class CollectionBuy : public CollectionFixture, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(CollectionBuy, TheCoinButtonBuysOnlyWhatTheBalanceCovers) {
    const BuyCase c = GetParam();
    // With a price of 300, the "broke" row would give 300 - 500 = -200, which is raised to 0.
    const int coins = std::max(0, Price(c.model) + c.coinsOverPrice);  // a balance is never below 0
    KeySave::SetCoins(coins);
    OpenScreen();
    stage->TapSlot(c.model);
    EXPECT_TRUE(stage->Shown("Buy Button")) << "a locked model offers its price";
    EXPECT_FALSE(stage->Shown("Ads Button"));
    EXPECT_EQ(TextOf("Buy Button/Price"), std::to_string(Price(c.model)));
    // A balance equal to the price counts as enough: the "exactly the price" row has a difference
    // of 0 and expects green, while -1 expects grey.
    EXPECT_EQ(SpriteOf("Buy Button"),
              c.coinsOverPrice < 0 ? "Sprites/UI/Button Grey" : "Sprites/UI/Button Green");
    // The grey button is pressed too. It is on screen in the refused rows, so the refusal has to
    // come from the purchase itself and not from a missing button.
    stage->Tap("Buy Button");
    if (c.bought) {
        EXPECT_EQ(KeySave::Coins(), coins - Price(c.model));
        EXPECT_EQ(UnlockState(c.model), CollectionPanel::Owned);
        EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), c.model) << "bought is the race car";
        EXPECT_EQ(UnlockType(), "soft");
        EXPECT_FALSE(stage->Shown("Buy Button"));
        EXPECT_TRUE(stage->Shown("Upgrade Panel"));
        EXPECT_TRUE(Slot(c.model).Buyed());
    } else {
        EXPECT_EQ(KeySave::Coins(), coins) << "a purchase the balance cannot cover changes nothing";
        EXPECT_EQ(UnlockState(c.model), CollectionPanel::Listed);
        EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), 0);
        EXPECT_EQ(UnlockType(), "");
        EXPECT_TRUE(stage->Shown("Buy Button"));
    }
}

// The rows sit on both sides of the limit: a difference of 0 buys and -1 does not. Cases are named
// by index because gtest allows no spaces in a parameter name, and the descriptions have them.
INSTANTIATE_TEST_SUITE_P(Table, CollectionBuy,
                         ::testing::Values(BuyCase{"plenty", 250, 1, true},
                                           BuyCase{"exactly the price", 0, 2, true},
                                           BuyCase{"one coin short", -1, 3, false},
                                           BuyCase{"broke", -500, 1, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(CollectionFixture,
       TheDeclinedRewardCarIsListedWithAnAdButtonAndNoDotAndAnAdThatIsNotShownPaysNothing) {
    KeySave::SetInt(KeySave::lastNotGetRewardedSkinId, 9);
    // Plenty of coins, so a missing dot on model 9 cannot be put down to the balance. Model 1's
    // lit dot below shows that dots do work at this balance.
    KeySave::SetCoins(100000);
    OpenScreen();
    ASSERT_NE(panel().SlotOf(9), nullptr) << "the car the player left without is offered";
    EXPECT_FALSE(Slot(9).Buyed());
    EXPECT_FALSE(DotShown(9)) << "bought by ad only, so never a dot";
    EXPECT_TRUE(DotShown(1));
    stage->TapSlot(9);
    EXPECT_TRUE(stage->Shown("Ads Button"));
    EXPECT_FALSE(stage->Shown("Buy Button"));
    stage->Tap("Ads Button");
    // Today no rewarded ad can be shown: the reward must not be paid.
    EXPECT_EQ(UnlockState(9), 0);
    EXPECT_EQ(KeySave::Coins(), 100000);
    // What a granted ad does: the model is owned and selected, reported as "ads".
    panel().UnlockCar(false, 9);
    // The false passed to UnlockCar marks a payment by ad: the model becomes owned and the race
    // car while the balance stays at 100000. The coin purchase reports "soft" instead.
    EXPECT_EQ(UnlockState(9), CollectionPanel::Owned);
    EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), 9);
    EXPECT_EQ(UnlockType(), "ads");
    EXPECT_EQ(KeySave::Coins(), 100000);
}

TEST_F(CollectionFixture, APurchasePressedRightAfterASelectionUnlocksWithoutSelecting) {
    KeySave::SetCoins(Price(1));
    OpenScreen();
    // The buy press lands within 0.2 s of the tile's selection.
    Slot(1).OnBtnClick();
    // Three frames are about 0.05 s (the double press test below counts six as 0.1 s), so the buy
    // press falls inside the 0.2 s in which a second selection is ignored.
    e->RunFrames(3);
    ASSERT_TRUE(stage->Shown("Buy Button"));
    // The handler is called directly, with no frames run between the check above and the press.
    // The unlock and the payment must go through even though the selection that normally follows a
    // purchase is dropped.
    panel().OnBuy_BtnClick();
    EXPECT_EQ(UnlockState(1), CollectionPanel::Owned);
    EXPECT_EQ(KeySave::Coins(), 0);
    EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), 0) << "the selection was swallowed";
    EXPECT_EQ(skinChanges, 0);
    EXPECT_FALSE(stage->Shown("Buy Button")) << "an owned model is not offered again";
    panel().OnBuy_BtnClick();
    EXPECT_EQ(KeySave::Coins(), 0) << "an owned model is never sold twice";
}

// ---- selecting ----

TEST_F(CollectionFixture,
       AnOwnedTileBecomesTheRaceCarALockedOneIsOnlyViewedAndADoublePressCountsOnce) {
    // The state is saved before the screen opens, so the strip is built with model 2 already
    // owned.
    SetState(2, CollectionPanel::Owned);
    KeySave::SetCoins(0);
    OpenScreen();
    EXPECT_EQ(panel().CurSkinId(), 0);
    EXPECT_TRUE(stage->Shown("Upgrade Panel"));
    // The rows run in order on one open screen, so each starts from what the previous one left.
    // skinChanges is a running total, not a count per press.
    struct Press {
        int model;
        int selected;  // saved "selectedSkinId" after the press
        int viewed;
        int skinChanges;
    };
    // The second row is where the two notions part: model 1 is viewed while the saved selection
    // stays 2 and the total stays 1. Going back to model 0 then makes it 2.
    const std::vector<Press> presses = {
        {2, 2, 2, 1},  // owned: the race car
        {1, 2, 1, 1},  // locked: viewed, not selected
        {0, 0, 0, 2},  // owned again
    };
    EXPECT_EQ(stage->Find("Car Strip/Content")->transform().childCount(), 4) << "models 0 to 3";
    for (const Press& p : presses) {
        SCOPED_TRACE("model " + std::to_string(p.model));
        stage->TapSlot(p.model);
        EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), p.selected);
        EXPECT_EQ(panel().CurSkinId(), p.viewed);
        EXPECT_EQ(skinChanges, p.skinChanges);
        EXPECT_EQ(levelChanges, p.skinChanges) << "a selection also tells the level";
        for (int id : {0, 1, 2, 3}) {
            GameObject& tile = Slot(id).gameObject();
            // The frame follows the viewed model and the "Chosen" mark follows the saved
            // selection. After the press on locked model 1, the frame is on tile 1 and the mark on
            // tile 2. All four tiles are checked, so a mark left behind on an old tile fails too.
            EXPECT_EQ(tile.transform().Find("Selected Frame")->gameObject().activeSelf(),
                      id == p.viewed);
            EXPECT_EQ(tile.transform().Find("Chosen")->gameObject().activeSelf(), id == p.selected);
        }
    }
    // Two presses 0.1 s apart: the second is ignored.
    Slot(2).OnBtnClick();
    e->RunFrames(6);
    Slot(1).OnBtnClick();
    EXPECT_EQ(panel().CurSkinId(), 2);
    // This makes 0.3 s since the accepted press on tile 2, past the 0.2 s limit, so the same press
    // on tile 1 now counts.
    stage->RunSeconds(0.2);
    Slot(1).OnBtnClick();
    EXPECT_EQ(panel().CurSkinId(), 1);
}

TEST_F(CollectionFixture, ASlideOfTheStripMovesItWithinItsEndsAndPressesNoTile) {
    // With model 0 this gives eight tiles, enough to make the strip wider than its window. A strip
    // that fits would have no room to slide.
    for (int id = 1; id <= 7; ++id) SetState(id, CollectionPanel::Listed);
    OpenScreen();
    GameObject* content = stage->Find("Car Strip/Content");
    const float start = content->transform().localPosition().x;
    EXPECT_FLOAT_EQ(start, 0.0f) << "the first model is centred as far as the strip's end allows";
    // Taken before the slide, because the tile moves with the strip. The finger goes down on tile
    // 2, so a slide mistaken for a press would change the viewed model from 0 to 2.
    const glm::vec2 from = engine::RectTransform::Of(Slot(2).gameObject()).ScreenCenter();
    engine::Input::InjectPointerDown(3, from);
    e->RunFrame();
    // Ten moves of 40 pixels with a frame after each, so the strip sees a gradual drag of 400
    // pixels and not one jump.
    for (int step = 1; step <= 10; ++step) {
        engine::Input::InjectPointerMove(3, from - glm::vec2(40.0f * step, 0.0f));
        e->RunFrame();
    }
    // Lifted at the point of the last move, so the release itself adds no distance.
    engine::Input::InjectPointerUp(3, from - glm::vec2(400.0f, 0.0f));
    e->RunFrame();
    const float slid = content->transform().localPosition().x;
    EXPECT_LT(slid, start - 100.0f);
    EXPECT_EQ(panel().CurSkinId(), 0) << "lifting after a slide presses nothing";
    // Far past the end: the strip's right end stops at the screen's right edge.
    stage->Find("Car Strip")->GetComponent<CarStripScroll>()->MoveTo(-1e6f);
    // Position 0 is the left end, so the lowest position allowed is the window's width minus the
    // strip's, a negative number. For example, a window of 1080 and a strip of 2628 give -1548.
    const float window = engine::RectTransform::Of(*stage->Find("Car Strip")).size().x;
    EXPECT_FLOAT_EQ(content->transform().localPosition().x,
                    window - engine::RectTransform::Of(*content).size().x);
}

// ---- upgrading ----

struct UpgradeCase {
    const char* what;
    int level;
    int coinsOverPrice;  // relative to the step's price (ignored at the top level)
    int levelAfter;
    bool paid;
};

class CollectionUpgrade : public CollectionFixture,
                          public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(CollectionUpgrade, TheCoinButtonRaisesTheLevelOnlyWhenPaid) {
    const UpgradeCase c = GetParam();
    SetLevel(0, c.level);
    // The top level has no next step, so no price is asked for and 0 stands in.
    const int price = c.level < CarSpecifications::MaxUpgradeLevel ? StepPrice(0, c.level) : 0;
    // The comparison counts as 1 or 0, so just the top level row gets the extra 100000 coins. That
    // player is rich, and the refusal must come from the level, not from the balance.
    const int coins = price + c.coinsOverPrice + 100000 * (c.level == 4);
    KeySave::SetCoins(coins);
    OpenScreen();
    const bool top = c.level == CarSpecifications::MaxUpgradeLevel;
    EXPECT_EQ(stage->Shown("Max Level Text"), top);
    EXPECT_EQ(stage->Shown("Upgrade Panel"), !top);
    if (!top) {
        EXPECT_EQ(TextOf("Upgrade Panel/Upgrade Button/Price"), std::to_string(price));
        // The pips count the current level as well: level 0 lights one and level 3 lights four.
        EXPECT_EQ(panel().UpgradePanel()->ProgressBar()->LitPoints(), c.level + 1);
        // When the coins fall short, the ad button may take the coin button's place, so the tap
        // depends on what is shown. Either way the level and the balance must stay as they were.
        if (stage->Shown("Upgrade Panel/Upgrade Button"))
            stage->Tap("Upgrade Panel/Upgrade Button");
    } else {
        EXPECT_FALSE(DotShown(0)) << "nothing left to upgrade";
        // The upgrade box is hidden at the top level, so there is no button to tap. Calling the
        // handler checks that it refuses by itself.
        panel().OnUpgrade_BtnClick();
    }
    EXPECT_EQ(Level(0), c.levelAfter);
    EXPECT_EQ(KeySave::Coins(), c.paid ? coins - price : coins);
    EXPECT_EQ(levelChanges, c.paid ? 1 : 0);
    if (c.paid) {
        // Read from the tile in the strip, not from the upgrade box: a paid step has to refresh
        // both.
        EXPECT_EQ(Slot(0)
                      .gameObject()
                      .transform()
                      .Find("生命 Value")
                      ->gameObject()
                      .GetComponent<engine::Text>()
                      ->text(),
                  CarSlotUIValues(0, c.levelAfter).HealthString())
            << "the tile shows the new level's figures";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CollectionUpgrade,
                         ::testing::Values(UpgradeCase{"first step", 0, 5000, 1, true},
                                           UpgradeCase{"exact price", 2, 0, 3, true},
                                           UpgradeCase{"last step", 3, 10, 4, true},
                                           UpgradeCase{"far short", 1, -140, 1, false},
                                           UpgradeCase{"top level", 4, 0, 4, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(CollectionFixture, TheUpgradeBoxShowsTheFiguresNowAndTheNextStepsGain) {
    SetLevel(0, 1);
    KeySave::SetCoins(0);
    OpenScreen();
    const CarSlotUIValues now(0, 1), next(0, 2);
    EXPECT_EQ(TextOf("Upgrade Panel/生命 Value"), now.HealthString());
    EXPECT_EQ(TextOf("Upgrade Panel/速度 Value"), now.SpeedString());
    EXPECT_EQ(TextOf("Upgrade Panel/操控 Value"), now.SteeringString());
    // The gain comes from the exact figures, not from the rounded ones on screen. Health goes from
    // 112.5 to 125, a gain of 12.5 shown as "+13", while subtracting the displayed 113 from 125
    // would give 12.
    EXPECT_EQ(TextOf("Upgrade Panel/生命 Gain"),
              CollectionUpgradePanel::GainText(next.Health() - now.Health()));
    EXPECT_EQ(TextOf("Upgrade Panel/速度 Gain"),
              CollectionUpgradePanel::GainText(next.Speed() - now.Speed()));
    // Citroen: health 100 to 150, so level 1 reads 113 (112.5) and gains 12.5, "+13".
    EXPECT_EQ(TextOf("Upgrade Panel/生命 Value"), "113");
    EXPECT_EQ(TextOf("Upgrade Panel/生命 Gain"), "+13");
    EXPECT_EQ(SpriteOf("Upgrade Panel/Upgrade Button"), "Sprites/UI/Button Grey");
}

TEST(CollectionGainText, IsAPlusAndTheWholeNumberWithHalvesAwayFromZero) {
    // 12.5 tells this rounding from rounding halves to even, which would give 12. Zero keeps its
    // plus, and a loss has just its minus sign.
    const std::vector<std::pair<float, std::string>> cases = {
        {25.0f, "+25"}, {12.5f, "+13"}, {0.4f, "+0"}, {0.0f, "+0"}, {24.49f, "+24"}, {-3.5f, "-4"}};
    for (const auto& [gain, text] : cases)
        EXPECT_EQ(CollectionUpgradePanel::GainText(gain), text) << gain;
}

TEST_F(CollectionFixture, AnAdUpgradeIsOfferedToAPlayerCloseToThePriceTheSameOnEveryRefresh) {
    // Model 0 at level 0 costs 100: every balance below is "close" (short by under 1000).
    int offered = 0, combos = 0;
    // 60 levels times 4 steps make 240 combinations. The saved level is varied because a single
    // level could give a lopsided share of offers.
    for (int level = 0; level < 60; ++level)
        for (int step = 0; step < 4; ++step) {
            KeySave::SetInt(KeySave::level, level);
            SetLevel(5, step);
            SetState(5, CollectionPanel::Owned);
            // One coin short of the step: as close as a player can be without affording it, so the
            // offer rests on the draw alone.
            KeySave::SetCoins(StepPrice(5, step) - 1);
            const bool first = CollectionPanel::CanUpgradeByAds(5);
            // Asked again with nothing changed, the answer must be the same, or the ad button
            // would come and go as the screen refreshes.
            for (int again = 0; again < 3; ++again)
                EXPECT_EQ(CollectionPanel::CanUpgradeByAds(5), first);
            EXPECT_EQ(CollectionPanel::AvailableForBuyOrUpgrade(5), false) << "short: no dot";
            offered += first;
            ++combos;
        }
    // Out of 240 combinations, more than 72 and fewer than 120 must be offered. The wide band
    // leaves room for uneven draws but catches an offer that is made always or never.
    EXPECT_GT(offered, combos * 0.3);
    EXPECT_LT(offered, combos * 0.5);
    // Far from the price (short by over 1000 and holding under 70 %): never.
    SetLevel(19, 3);
    SetState(19, CollectionPanel::Owned);
    KeySave::SetCoins(StepPrice(19, 3) / 2);
    // Tried over 30 levels, since one refusal could also be an unlucky draw and would not show
    // that the distance rules the offer out.
    for (int level = 0; level < 30; ++level) {
        KeySave::SetInt(KeySave::level, level);
        EXPECT_FALSE(CollectionPanel::CanUpgradeByAds(19));
    }
    // With the coins for it: never.
    KeySave::SetCoins(StepPrice(19, 3));
    EXPECT_FALSE(CollectionPanel::CanUpgradeByAds(19));
    EXPECT_TRUE(CollectionPanel::AvailableForBuyOrUpgrade(19));
}

TEST_F(CollectionFixture, RightAfterACoinUpgradeTheNextStepIsOfferedByAdWhenTheCoinsFallShort) {
    // Exactly the price of the first step, so the upgrade leaves 0 coins and the next step is out
    // of reach.
    KeySave::SetCoins(StepPrice(0, 0));
    OpenScreen();
    stage->Tap("Upgrade Panel/Upgrade Button");
    ASSERT_EQ(Level(0), 1);
    EXPECT_EQ(KeySave::Coins(), 0);
    // No draw takes part here: a model whose last step was paid in coins is remembered in
    // CarsUpgradedBySoft, and that alone brings the ad offer.
    EXPECT_TRUE(CollectionPanel::CanUpgradeByAds(0));
    EXPECT_TRUE(stage->Shown("Upgrade Panel/Upgrade Ads Button"));
    EXPECT_FALSE(stage->Shown("Upgrade Panel/Upgrade Button"));
    stage->Tap("Upgrade Panel/Upgrade Ads Button");
    EXPECT_EQ(Level(0), 1) << "no ad was shown, so no step";
    // A granted ad upgrades and ends the coin memory: the offer goes back to the draw.
    panel().UpgradeCar(false, 0);
    EXPECT_EQ(Level(0), 2);
    EXPECT_TRUE(CollectionPanel::CarsUpgradedBySoft().empty());
    EXPECT_EQ(KeySave::Coins(), 0);
}

// ---- saved values out of range ----

TEST_F(CollectionFixture, SavedLevelsOutOfRangeAreClampedWithOneWarningAndNeverSwallowAPaidStep) {
    // The helpers write and read the raw saved number, while CollectionPanel::UpgradeLevel gives
    // the clamped one. That is why Level(0) can still be 7 below when UpgradeLevel(0) is 4.
    SetLevel(0, 7);
    SetLevel(1, -3);
    SetState(1, CollectionPanel::Owned);
    KeySave::SetCoins(100000);
    OpenScreen();
    EXPECT_EQ(CollectionPanel::UpgradeLevel(0), 4);
    EXPECT_TRUE(stage->Shown("Max Level Text")) << "7 reads as the top level";
    EXPECT_FALSE(stage->Shown("Upgrade Panel"));
    EXPECT_FALSE(DotShown(0));
    panel().OnUpgrade_BtnClick();
    EXPECT_EQ(KeySave::Coins(), 100000);
    EXPECT_EQ(Level(0), 7) << "nothing is written on a look";
    int warnings = 0;
    // The level is read many times by now, for the box, the dot and the press, so counting the
    // lines shows that the warning is not repeated on each read.
    for (const auto& line : engine::Log::Lines())
        if (line.text.find("saved skinUpgradeLevel0 of 7") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);

    stage->TapSlot(1);
    EXPECT_EQ(panel().UpgradePanel()->ProgressBar()->LitPoints(), 1) << "-3 reads as level 0";
    stage->Tap("Upgrade Panel/Upgrade Button");
    // The new level is counted from the clamped value, 0 + 1 = 1. Adding to the raw value would
    // save -3 + 1 = -2, which reads as level 0 again, and the player would have paid for nothing.
    EXPECT_EQ(Level(1), 1) << "the paid step lands on level 1, not on -2";
    EXPECT_EQ(KeySave::Coins(), 100000 - StepPrice(1, 0));
}

TEST_F(CollectionFixture, ASavedSelectionThatNamesNoModelViewsTheRaceCarsModelWithAWarning) {
    // The fallback must hold before any tile is pressed: opening the screen alone has to find a
    // model to view.
    KeySave::SetInt(KeySave::selectedSkinId, 42);
    OpenScreen();
    EXPECT_EQ(panel().CurSkinId(), 0);
    EXPECT_TRUE(
        engine::Log::Contains("CollectionPanel: saved selectedSkinId 42 is not a player car model; "
                              "viewing model 0, the one the race car wears"));
    EXPECT_TRUE(stage->Shown("Upgrade Panel"));
}

TEST_F(CollectionFixture,
       ASelectedModelThatIsNotListedFramesAnEmptySpotAndStillShowsTheUpgradeBox) {
    SetState(6, CollectionPanel::Owned);
    KeySave::SetInt(KeySave::selectedSkinId, 6);
    // Clearing the state after the selection is saved leaves a race car that has no tile, because
    // a model with state 0 is not listed.
    SetState(6, 0);
    OpenScreen();
    EXPECT_EQ(panel().CurSkinId(), 6);
    EXPECT_EQ(panel().SlotOf(6), nullptr);
    EXPECT_TRUE(stage->Shown("Upgrade Panel"));
    // Model 6 has no tile to frame, so the check goes over the tiles that do exist: none of them
    // may be framed in its place.
    for (const auto& slot : panel().Slots())
        EXPECT_FALSE(
            slot->gameObject().transform().Find("Selected Frame")->gameObject().activeSelf());
}

// The autopilot's visits to the collection, by taps on the screen only: on a level where
// a visit is due and the coins buy something, it opens the screen with its button, taps
// a tile with a red dot, presses buy or upgrade and closes the screen; otherwise (or
// before the garage's lesson is done) it leaves the button alone.
#include "app/autopilot_collection.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/garage/collection/collection_open_button.h"
#include "support/collection_stage.h"
#include "support/headless_game.h"

namespace {

class AutopilotCollectionVisit : public ::testing::Test {
  protected:
    void SetUp() override {
        e = test_support::StartHeadlessGame(SM_ASSET_DIR, {});
        e->CreateScene("Level 2", 2);
        stage = std::make_unique<test_support::CollectionStage>(*e);
        KeySave::SetInt(KeySave::carsMergeTutorialComplete, 1);
    }
    void TearDown() override {
        stage.reset();
        e.reset();
        engine::Prefs::Close();
    }
    // The level's button that opens the collection, low on the screen.
    void PlaceOpenButton() {
        GameObject* canvas = GameObject::Create("Menu Canvas");
        // Under the collection, as the screen it opens from is in the game.
        canvas->AddComponent<engine::Canvas>()->sortOrder = -1;
        GameObject* button = GameObject::Create("Collection Button");
        button->transform().SetParent(&canvas->transform(), false);
        auto& rect = engine::RectTransform::Of(*button);
        rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rect.SetAnchoredPosition({360.0f, 340.0f});
        rect.SetSizeDelta({240.0f, 150.0f});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
        button->AddComponent<CollectionOpenButton>();
    }
    // Runs the finger until its visit is over (at most `seconds`).
    void RunVisit(AutopilotCollection& finger, double seconds = 5) {
        const double end = e->time().time + seconds;
        do {
            e->RunFrame();
        } while (finger.Tick() && e->time().time < end);
    }
    std::unique_ptr<engine::Engine> e;
    std::unique_ptr<test_support::CollectionStage> stage;
};

TEST_F(AutopilotCollectionVisit, BuysOrUpgradesWhatHasARedDotThenClosesTheScreen) {
    struct Case {
        int coins;
        int purchases, upgrades;
        int coinsAfter;
    };
    // Model 0 upgrades for 100 and comes first in the strip; model 1 sells for 300.
    for (const Case c : {Case{150, 0, 1, 50}, Case{0, 0, 0, 0}, Case{-1, 0, 0, 150}}) {
        SCOPED_TRACE(c.coins);
        TearDown();  // a fresh level for each case
        SetUp();
        KeySave::SetInt(KeySave::level, 1);
        // -1: 150 coins, but the garage's lesson is not done yet.
        if (c.coins < 0) KeySave::SetInt(KeySave::carsMergeTutorialComplete, 0);
        KeySave::SetCoins(c.coins < 0 ? 150 : c.coins);
        CollectionPanel& panel = stage->Build();
        PlaceOpenButton();
        e->RunFrame();
        AutopilotCollection finger;
        finger.NewLevel();
        RunVisit(finger);
        EXPECT_EQ(finger.Visits(), c.purchases + c.upgrades);
        EXPECT_EQ(finger.Purchases(), c.purchases);
        EXPECT_EQ(finger.Upgrades(), c.upgrades);
        EXPECT_EQ(KeySave::Coins(), c.coinsAfter);
        EXPECT_FALSE(panel.IsOpen()) << "the screen is closed again";
        RunVisit(finger);
        EXPECT_EQ(finger.Visits(), c.purchases + c.upgrades) << "one visit a level";
    }
}

TEST_F(AutopilotCollectionVisit, ANewModelBoughtThroughTheScreenBecomesTheRaceCar) {
    KeySave::SetInt(KeySave::level, 3);
    KeySave::SetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, 0), 4);  // nothing to upgrade
    KeySave::SetCoins(320);
    CollectionPanel& panel = stage->Build();
    PlaceOpenButton();
    e->RunFrame();
    AutopilotCollection finger;
    RunVisit(finger);
    EXPECT_EQ(finger.Purchases(), 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::PerSkin(KeySave::unlockSkin, 1)), CollectionPanel::Owned);
    EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), 1);
    EXPECT_EQ(KeySave::Coins(), 20);
    EXPECT_FALSE(panel.IsOpen());
}

TEST_F(AutopilotCollectionVisit, SlidesTheStripToATileWithADotThatStartsOutOfView) {
    KeySave::SetInt(KeySave::level, 5);
    for (int id = 1; id <= 9; ++id) {
        KeySave::SetInt(KeySave::PerSkin(KeySave::unlockSkin, id), CollectionPanel::Owned);
        KeySave::SetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, id), 4);
    }
    KeySave::SetInt(KeySave::selectedSkinId, 9);  // the strip opens at its far end
    KeySave::SetCoins(120);                       // the Citroen's first step alone
    CollectionPanel& panel = stage->Build();
    PlaceOpenButton();
    e->RunFrame();
    AutopilotCollection finger;
    const double end = e->time().time + 30;  // slides there and back take a while
    bool sawCitroenOutOfView = false;
    do {
        e->RunFrame();
        if (panel.IsOpen() && panel.SlotOf(0)) {
            const float x =
                engine::RectTransform::Of(panel.SlotOf(0)->gameObject()).ScreenCenter().x;
            sawCitroenOutOfView = sawCitroenOutOfView || x < 0.0f;
        }
    } while (finger.Tick() && e->time().time < end);
    EXPECT_TRUE(sawCitroenOutOfView) << "the Citroen's tile began off the left edge";
    EXPECT_EQ(finger.Upgrades(), 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, 0)), 1);
    EXPECT_EQ(KeySave::Coins(), 20);
    EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), 9) << "back to the car it drove";
}

TEST_F(AutopilotCollectionVisit, UpgradesItsOwnRaceCarFirstWhenThatIsAffordable) {
    KeySave::SetInt(KeySave::level, 1);
    KeySave::SetInt(KeySave::PerSkin(KeySave::unlockSkin, 2), CollectionPanel::Owned);
    KeySave::SetInt(KeySave::selectedSkinId, 2);
    KeySave::SetCoins(1000);  // the Citroen's step and the BMW's both affordable
    stage->Build();
    PlaceOpenButton();
    e->RunFrame();
    AutopilotCollection finger;
    RunVisit(finger);
    EXPECT_EQ(finger.Upgrades(), 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, 2)), 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, 0)), 0);
    EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), 2);
}

TEST(AutopilotCollectionDue, NowAndThenNotEveryLevel) {
    int due = 0;
    for (int level = 0; level < 20; ++level) due += AutopilotCollection::VisitDue(level);
    EXPECT_EQ(due, 10);
    EXPECT_TRUE(AutopilotCollection::VisitDue(1)) << "the first level with a garage";
}

}  // namespace

// The collection's rewarded offers through the real ad path (the local ad network of the
// start-up services): a model unlocked and a step upgraded by an ad watched to its end;
// nothing when the viewer leaves early or no ad is loaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/collection_stage.h"
#include "unit/game/services/ads_fixture.h"

namespace {

enum class Viewer { WatchesToTheEnd, LeavesEarly, NoAdLoaded };

class CollectionAds : public ads_test::AdsFixture {
  protected:
    // The services booted as `viewer` meets ads, then the collection in the level.
    CollectionPanel& OpenCollection(Viewer viewer) {
        auto change = [viewer](ServiceSettings& s) {
            if (viewer == Viewer::LeavesEarly) s.adFaults.cancelRate = 1.0;
            if (viewer == Viewer::NoAdLoaded) s.adFaults.fillRate = 0.0;
        };
        if (viewer == Viewer::NoAdLoaded) {
            Boot(change);
            EXPECT_TRUE(RunUntil([] { return AdsManager::Instance()->IsFirstLevelRequested(); }));
            RunSeconds(6.0);  // past the start-up quiet time of the not-available reports
        } else {
            BootWithAdsReady(change);
        }
        stage = std::make_unique<test_support::CollectionStage>(*e);
        KeySave::SetInt(KeySave::lastNotGetRewardedSkinId, 9);  // the reward car passed up
        KeySave::SetCoins(0);
        CollectionPanel& panel = stage->Build();
        stage->Open();
        return panel;
    }
    // Sits through whatever ad is on screen and closes it once it can be closed.
    void SitThroughAd() {
        RunSeconds(15.0);
        if (sdk::AdScreen* screen = sdk::AdScreen::Showing()) {
            EXPECT_TRUE(screen->CanClose());
            EXPECT_TRUE(PressButton("Ad Close"));
            RunSeconds(0.3);
        }
        EXPECT_EQ(sdk::AdScreen::Showing(), nullptr);
    }
    void TearDown() override {
        stage.reset();
        AdsFixture::TearDown();
    }
    std::unique_ptr<test_support::CollectionStage> stage;
};

TEST_F(CollectionAds, TheDeclinedRewardCarIsUnlockedOnlyByAnAdWatchedToTheEnd) {
    struct Case {
        const char* name;
        Viewer viewer;
        bool unlocked;
    };
    for (const Case c : {Case{"watched", Viewer::WatchesToTheEnd, true},
                         Case{"left early", Viewer::LeavesEarly, false},
                         Case{"no ad", Viewer::NoAdLoaded, false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OpenCollection(c.viewer);
        stage->TapSlot(9);
        ASSERT_TRUE(stage->Shown("Ads Button"));
        sdk::AnalyticsSdk::ClearRecent();
        stage->Tap("Ads Button");
        SitThroughAd();
        EXPECT_EQ(KeySave::GetInt(KeySave::PerSkin(KeySave::unlockSkin, 9)),
                  c.unlocked ? CollectionPanel::Owned : 0);
        EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), c.unlocked ? 9 : 0);
        EXPECT_EQ(KeySave::Coins(), 0);
        EXPECT_EQ(Count("skin_unlock"), c.unlocked ? 1 : 0);
        const auto asked = sdk::AnalyticsSdk::Last("video_ads_available");
        ASSERT_TRUE(asked.has_value()) << "the ad was asked for";
        const auto* placement = asked->Find("placement");
        ASSERT_NE(placement, nullptr);
        EXPECT_EQ(std::get<std::string>(*placement), "shop_car_unlock");
        if (c.unlocked) EXPECT_TRUE(stage->Shown("Upgrade Panel")) << "the new car's upgrade box";
    }
}

TEST_F(CollectionAds, AnAdOfferedInPlaceOfACoinStepUpgradesWhenWatched) {
    OpenCollection(Viewer::WatchesToTheEnd);
    // A coin step first: the next one is then offered by ad while the coins fall short.
    KeySave::SetCoins(CarSpecifications::GetCarItem(0).upgradePrice[0]);
    stage->Panel().OnSelectCar(0, true);
    stage->RunSeconds(0.3);
    stage->Tap("Upgrade Panel/Upgrade Button");
    ASSERT_EQ(KeySave::GetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, 0)), 1);
    ASSERT_TRUE(stage->Shown("Upgrade Panel/Upgrade Ads Button"));
    stage->Tap("Upgrade Panel/Upgrade Ads Button");
    SitThroughAd();
    EXPECT_EQ(KeySave::GetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, 0)), 2);
    EXPECT_EQ(KeySave::Coins(), 0);
    EXPECT_TRUE(CollectionPanel::CarsUpgradedBySoft().empty()) << "paid by ad, not in coins";
}

}  // namespace

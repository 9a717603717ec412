// A board car bought by a rewarded ad, on the local ad network: it is placed only when
// the ad is watched to its reward, costs no coins, and counts toward the two ad cars a
// visit allows.
#include <gtest/gtest.h>

#include "game/core/key_save.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "unit/game/services/ads_fixture.h"

namespace {

class BoardAds : public ads_test::AdsFixture {
  protected:
    // The ad services are up and the first (empty) level has loaded; a board on it.
    void OpenBoard(const std::string& saved, std::function<void(ServiceSettings&)> change = {}) {
        BootWithAdsReady(std::move(change));
        ASSERT_TRUE(RunUntil([] { return AdsManager::Instance()->IsFirstLevelRequested(); }));
        RunSeconds(0.2);
        engine::Prefs::SetString(KeySave::carsMergeData, saved);
        CarsMergeManager::Show();
        ASSERT_NE(CarsMergeManager::Instance(), nullptr);
        e->RunFrame();
    }
    // Lets the ad play out; closes it if it waits for that.
    void WatchTheAd() {
        RunSeconds(15.0);
        if (sdk::AdScreen* screen = sdk::AdScreen::Showing()) {
            ASSERT_TRUE(screen->CanClose());
            ASSERT_TRUE(PressButton("Ad Close"));
            RunSeconds(0.2);
        }
        ASSERT_EQ(sdk::AdScreen::Showing(), nullptr);
    }
    static std::string Cells() {
        std::string out;
        for (int level : CarsMergeManager::Instance()->FieldData())
            out += (out.empty() ? "" : ",") + std::to_string(level);
        return out;
    }
};

TEST_F(BoardAds, AWatchedAdPlacesTheCarAndALeftAdPlacesNothing) {
    struct Case {
        const char* name;
        bool leaveEarly;
        int carsAfter;
    };
    for (const Case& c : {Case{"watched", false, 2}, Case{"left early", true, 1}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OpenBoard("-1,-1,-1,-1,0,-1,-1,-1,-1,-1", [&](ServiceSettings& s) {
            if (c.leaveEarly) s.adFaults.cancelRate = 1.0;
        });
        KeySave::SetCoins(3);
        KeySave::SetInt(KeySave::carsMergeSpawnCount, 2);
        std::vector<bool> bought;
        CarsMergeManager::OnCarBuyed.Add([&](bool byAds) { bought.push_back(byAds); }, this);
        CarsMergeManager::Instance()->BuyCar(true);
        EXPECT_EQ(Cells(), "-1,-1,-1,-1,0,-1,-1,-1,-1,-1") << "nothing before the reward";
        WatchTheAd();
        CarsMergeManager::OnCarBuyed.RemoveOwner(this);
        EXPECT_EQ(CarsMergeManager::Instance()->ActiveCars().size(),
                  static_cast<std::size_t>(c.carsAfter));
        EXPECT_EQ(KeySave::Coins(), 3) << "an ad car costs no coins";
        EXPECT_EQ(bought, c.leaveEarly ? std::vector<bool>{} : std::vector<bool>{true});
        EXPECT_EQ(CarsMergeManager::SpawnCarsCount(), c.leaveEarly ? 2 : 3);
        EXPECT_EQ(engine::Prefs::GetString(KeySave::carsMergeData), Cells());
    }
}

TEST_F(BoardAds, ACellTakenWhileTheAdPlaysSendsTheCarToAnotherFreeCell) {
    OpenBoard("0,1,2,3,-1,5,6,7,8,-1");
    KeySave::SetCoins(1000000);
    KeySave::SetInt(KeySave::carsMergeSpawnCount, 2);
    CarsMergeManager::Instance()->BuyCar(true);
    // A coin purchase lands while the ad is still on.
    CarsMergeManager::Instance()->BuyCar(false);
    EXPECT_EQ(CarsMergeManager::Instance()->GetFreeCells().size(), 1u);
    WatchTheAd();
    EXPECT_TRUE(CarsMergeManager::Instance()->GetFreeCells().empty())
        << "both cars stand on the board";
    EXPECT_EQ(CarsMergeManager::Instance()->ActiveCars().size(), 10u);
}

}  // namespace

// The reward car screen on the shipped "Reward Panel" layout, opened from the plain
// win screen: what opening it saves, what taking the car by ad does, and closing it.
#include "game/ui/win/reward_panel.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/key_save.h"
#include "game/garage/car_specifications.h"
#include "game/ui/win/reward_manager.h"
#include "win_fixture.h"

namespace win_test {
namespace {

int Key(const std::string& key) { return KeySave::GetInt(key); }
int Unlock(int skin) { return Key(KeySave::PerSkin(KeySave::unlockSkin, skin)); }

class RewardScreen : public WinFixture {
  protected:
    void SetUp() override {
        WinFixture::SetUp();
        CarSpecifications::LoadJson();
        // Shown level 7 (6 won): a reward level; models 0..3 as after the first launch.
        KeySave::SetInt(KeySave::level, 6);
        KeySave::SetInt(KeySave::rewardSkinId, 4);
        KeySave::SetInt(KeySave::lastNotGetRewardedSkinId, 9);
        rewards = Open("Prefabs/UI/Reward Panel");
        ASSERT_NE(rewards, nullptr);
        BuildRace();
        ASSERT_TRUE(RewardManager::Active());
        ASSERT_EQ(RewardManager::RewardSkin(), 5);
        panel = Find<RewardPanel>(rewards, "Reward Screen");
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->gameObject().activeSelf());
    }
    // Wins the race and lets the plain win screen open the offer on its own.
    void WinAndShowTheOffer() {
        FinishInOrder({player});
        win = Open("Prefabs/UI/Win Panel");
        for (int i = 0; i < 240 && !panel->gameObject().activeSelf(); ++i) e->RunFrame();
        ASSERT_TRUE(panel->gameObject().activeSelf());
        e->RunFrames(30);  // the screen's opening animation
    }
    engine::Button* ButtonAt(const std::string& path) {
        return Find<engine::Button>(rewards, "Reward Screen/Card/Buttons/" + path);
    }

    GameObject* rewards = nullptr;
    GameObject* win = nullptr;
    RewardPanel* panel = nullptr;
};

TEST_F(RewardScreen, OpeningMovesTheOfferOnAndMarksTheCarDeclined) {
    WinAndShowTheOffer();
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_EQ(Key(KeySave::rewardSkinId), 5);
    EXPECT_EQ(Key(KeySave::lastNotGetRewardedSkinId), 5);
    EXPECT_EQ(panel->LastNotGetRewardedSkinId(), 9);
    EXPECT_EQ(Find<engine::Text>(rewards, "Reward Screen/Card/Car Name")->text(),
              CarSpecifications::GetCarItem(5).name);
    // Drawn over the win screen.
    EXPECT_EQ(rewards->transform().GetSiblingIndex(),
              rewards->transform().parent()->childCount() - 1);
    EXPECT_EQ(Unlock(5), 0);
}

TEST_F(RewardScreen, TakingTheCarByAdOwnsAndSelectsItAndLoadsTheLevel) {
    WinAndShowTheOffer();
    ASSERT_TRUE(ButtonAt("Get")->Press());
    ASSERT_EQ(ad.requests.size(), 1u);
    EXPECT_EQ(ad.requests[0].placement, AdsManager::AdPlacement::reward_car);
    EXPECT_EQ(Unlock(5), 0);  // nothing before the ad pays
    ad.Grant();
    EXPECT_EQ(Unlock(5), 2);
    EXPECT_EQ(Key(KeySave::selectedSkinId), 5);
    // The declined reward is the one from before this offer again.
    EXPECT_EQ(Key(KeySave::lastNotGetRewardedSkinId), 9);
    EXPECT_EQ(Key(KeySave::rewardSkinId), 5);
    auto unlock = sdk::AnalyticsSdk::Last("skin_unlock");
    ASSERT_TRUE(unlock.has_value());
    std::string name = CarSpecifications::GetCarItem(5).name;
    std::replace(name.begin(), name.end(), ' ', '_');
    EXPECT_EQ(std::get<std::string>(*unlock->Find("skin_name")), name);
    EXPECT_EQ(std::get<std::string>(*unlock->Find("skin_type")), "car");
    EXPECT_EQ(std::get<std::string>(*unlock->Find("unlock_type")), "ads");
    e->RunFrame();
    EXPECT_EQ(LoadedScene(), "Level 8");  // 7 won: the next level
}

TEST_F(RewardScreen, ClosingLeavesTheCarDeclinedAndLeavesTheLevel) {
    WinAndShowTheOffer();
    ASSERT_TRUE(ButtonAt("Close")->Press());
    EXPECT_TRUE(ad.requests.empty());
    e->RunFrames(60);
    EXPECT_EQ(LoadedScene(), "Level 8");
    EXPECT_EQ(Key(KeySave::lastNotGetRewardedSkinId), 5);
    EXPECT_EQ(Unlock(5), 0);
}

TEST_F(RewardScreen, NoAdLeavesEverythingAndTheScreenCanStillBeClosed) {
    WinAndShowTheOffer();
    ASSERT_TRUE(ButtonAt("Get")->Press());
    ASSERT_EQ(ad.requests.size(), 1u);  // never granted
    e->RunFrames(30);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(Unlock(5), 0);
    EXPECT_EQ(Key(KeySave::lastNotGetRewardedSkinId), 5);
    ASSERT_TRUE(ButtonAt("Close")->Press());
    e->RunFrames(60);
    EXPECT_EQ(LoadedScene(), "Level 8");
}

TEST_F(RewardScreen, OpeningTwiceRemembersTheDeclinedCarFromBeforeTheFirstOpening) {
    panel->Open();
    panel->Open();
    EXPECT_EQ(panel->LastNotGetRewardedSkinId(), 9);
    EXPECT_EQ(Key(KeySave::lastNotGetRewardedSkinId), 5);
}

TEST_F(RewardScreen, ALevelWithoutAnOfferNeverOpensIt) {
    KeySave::SetInt(KeySave::level, 7);
    GameObject::Create("Next level's offer")->AddComponent<RewardManager>();
    ASSERT_FALSE(RewardManager::Active());
    FinishInOrder({player});
    Open("Prefabs/UI/Win Panel");
    e->RunFrames(300);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    panel->Open();  // even when asked directly
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(Key(KeySave::rewardSkinId), 4);
}

}  // namespace
}  // namespace win_test

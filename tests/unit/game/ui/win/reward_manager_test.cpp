// Which levels offer a reward car and which model, and the starting models of a
// first launch.
#include "game/ui/win/reward_manager.h"

#include "engine/base/prefs.h"
#include "game/core/key_save.h"
#include "win_fixture.h"

namespace win_test {
namespace {

void SetUnlock(int skin, int state) {
    KeySave::SetInt(KeySave::PerSkin(KeySave::unlockSkin, skin), state);
}
int Unlock(int skin) { return KeySave::GetInt(KeySave::PerSkin(KeySave::unlockSkin, skin)); }

class RewardOffer : public WinFixture {
  protected:
    // Loads the level's reward offer as a scene load does.
    void LoadLevel(int levelsWon) {
        KeySave::SetInt(KeySave::level, levelsWon);
        GameObject* o = GameObject::Create("Reward Manager " + std::to_string(levelsWon));
        manager = o->AddComponent<RewardManager>();
    }
    void UnlockAllBut(std::initializer_list<int> locked) {
        for (int id = 0; id < CarSkinManager::PlayerSkinCount; ++id) SetUnlock(id, 2);
        for (int id : locked) SetUnlock(id, 0);
    }
    RewardManager* manager = nullptr;
};

TEST(RewardLevels, EveryFourthLevelFromTheThirdOffersACar) {
    for (int won = -3; won <= 40; ++won) {
        const bool expected = won >= 2 && (won - 2) % 4 == 0;
        EXPECT_EQ(RewardManager::IsRewardLevel(won), expected) << "levels won " << won;
    }
}

TEST_F(RewardOffer, FirstLaunchOwnsTheFirstModelAndListsTheNextThreeOnce) {
    LoadLevel(0);
    EXPECT_EQ(KeySave::GetInt(KeySave::unlockFirstCars), 1);
    EXPECT_EQ(Unlock(0), 2);
    for (int id : {1, 2, 3}) EXPECT_EQ(Unlock(id), 1) << id;
    EXPECT_EQ(Unlock(4), 0);
    EXPECT_EQ(RewardManager::Instance(), manager);
    // Later launches leave what the player has done since alone.
    SetUnlock(1, 2);
    SetUnlock(0, 0);
    LoadLevel(1);
    EXPECT_EQ(Unlock(1), 2);
    EXPECT_EQ(Unlock(0), 0);
}

TEST_F(RewardOffer, OneLockedModelIsOfferedOnShownLevelThreeOnly) {
    UnlockAllBut({7});
    KeySave::SetInt(KeySave::unlockFirstCars, 1);
    for (int won = 0; won <= 12; ++won) {
        LoadLevel(won);
        const bool offered = won == 2 || won == 6 || won == 10;
        EXPECT_EQ(RewardManager::Active(), offered) << "levels won " << won;
        if (offered) {
            EXPECT_EQ(RewardManager::RewardSkin(), 7);
        }
    }
}

TEST_F(RewardOffer, WithEveryModelListedNoLevelOffersACar) {
    UnlockAllBut({});
    KeySave::SetInt(KeySave::unlockFirstCars, 1);
    SetUnlock(5, 1);  // listed, not owned: not on offer either
    for (int won = 0; won <= 30; ++won) {
        LoadLevel(won);
        EXPECT_FALSE(RewardManager::Active()) << won;
    }
}

TEST_F(RewardOffer, TheCandidateStartsAfterTheLastOfferAndGoesRoundPastTheEnd) {
    // Six models, as in a small catalogue: 0 owned, 1..3 listed, 4 and 5 never seen.
    const struct {
        int lastOffer;
        std::initializer_list<int> listed;
        std::optional<int> offer;
    } cases[] = {
        {0, {0, 1, 2, 3}, 4},
        {4, {0, 1, 2, 3}, 5},
        {5, {0, 2, 3, 4}, 1},  // wraps to 1, never to 0
        {5, {0, 1, 3, 4}, 2},
        {3, {0, 1, 2, 3, 4}, 5},
        {4, {0, 1, 2, 3, 4}, 5},
        {-7, {0, 1}, 2},  // a stale saved id starts at 1
        {40, {0, 1, 2, 3}, 4},
        {2, {0, 1, 2, 3, 4, 5}, std::nullopt},
        {2, {1, 2, 3, 4, 5}, std::nullopt},  // only model 0 unlisted: never offered
    };
    for (const auto& c : cases) {
        engine::Prefs::DeleteAll();
        for (int id : c.listed) SetUnlock(id, 1);
        EXPECT_EQ(RewardManager::FindRewardSkin(c.lastOffer, 6), c.offer)
            << "after " << c.lastOffer;
    }
}

TEST_F(RewardOffer, TheLastModelOfTheListIsFollowedByTheFirstOfferableOne) {
    UnlockAllBut({1, 19});
    KeySave::SetInt(KeySave::unlockFirstCars, 1);
    KeySave::SetInt(KeySave::rewardSkinId, 19);
    LoadLevel(6);
    ASSERT_TRUE(RewardManager::Active());
    EXPECT_EQ(RewardManager::RewardSkin(), 1);
}

TEST_F(RewardOffer, OnlyTheFirstModelLockedOffersNothing) {
    UnlockAllBut({0});
    KeySave::SetInt(KeySave::unlockFirstCars, 1);
    LoadLevel(2);
    EXPECT_FALSE(RewardManager::Active());
}

}  // namespace
}  // namespace win_test

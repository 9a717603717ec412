/*
 * Checks rules that need no running scene: turning trick points into coins, choosing a scene for
 * the number of levels won, and reading and writing saved values. The first two are plain
 * functions tested from tables; the KeySave tests close the store before and after, so no value
 * passes from one to the next.
 */
#include <gtest/gtest.h>

#include "engine/base/prefs.h"
#include "game/core/game.h"
#include "game/core/key_save.h"
#include "game/core/level_loader.h"

// The score is divided by 10 as an integer before the multiplier applies, so 9 points give nothing
// even at 100 times. Exact halves then go to the even neighbour: 2.5 to 2, 3.5 to 4.
TEST(TrickCoins, IntegerDivisionThenHalvesToEven) {
    struct Case {
        int score;
        float mult;
        int coins;
    } cases[] = {
        {1234, 1.5f, 184},  // 123 x 1.5 = 184.5
        {1250, 1.0f, 125}, {1255, 1.0f, 125}, {9, 100.0f, 0},
        {50, 0.5f, 2},      // 2.5
        {70, 0.5f, 4},      // 3.5
        {0, 1.0f, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::TrickCoins(c.score, c.mult), c.coins) << c.score << " x " << c.mult;
}

TEST(LevelLoader, SceneChoiceLoopsFromTheThirdLevel) {
    // 10 level scenes after the start scene.
    const int S = 11;
    // The first pass plays scenes 1 to 10, later ones the eight scenes 3 to 10. For 27 wins, 27 -
    // 10 = 17 is two full loops and one more, giving scene 4 in loop 4.
    struct Case {
        int won, scene, loop;
    } cases[] = {{0, 1, 1}, {9, 10, 1}, {10, 3, 2}, {17, 10, 2}, {18, 3, 3}, {25, 10, 3}, {27, 4, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelLoader::SceneIndexFor(c.won, S), c.scene) << c.won;
        EXPECT_EQ(LevelLoader::LevelLoopFor(c.won, S), c.loop) << c.won;
    }
    // With three level scenes the loop keeps replaying the third.
    EXPECT_EQ(LevelLoader::SceneIndexFor(3, 4), 3);
    EXPECT_EQ(LevelLoader::SceneIndexFor(7, 4), 3);
}

class KeySaveTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Close(); }
    void TearDown() override { engine::Prefs::Close(); }
};

TEST_F(KeySaveTest, FreshStoreReadsZeroAndSoundsDefaultsOnOnce) {
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 0);
    EXPECT_EQ(KeySave::Coins(), 0);
    KeySave::Initialize();
    EXPECT_EQ(KeySave::GetInt(KeySave::sounds), 1);
    // A stored 0 must survive the next Initialize: the default applies to a missing key, not to a
    // zero.
    KeySave::SetInt(KeySave::sounds, 0);
    KeySave::Initialize();
    EXPECT_EQ(KeySave::GetInt(KeySave::sounds), 0);
}

TEST_F(KeySaveTest, AddIntAndCoinEventsAndStoredNames) {
    EXPECT_EQ(KeySave::AddInt("levelCount", 3), 3);
    KeySave::SubstractInt("levelCount", 1);
    EXPECT_EQ(KeySave::GetInt("levelCount"), 2);
    std::vector<int> seen;
    // The handler refers to the local seen, so it is removed before the test ends and the event
    // could outlive it.
    auto h = KeySave::OnChangeCoins.Add([&](int v) { seen.push_back(v); });
    KeySave::SetCoins(40);
    KeySave::SetCoins(40);  // same value still raises
    KeySave::OnChangeCoins.Remove(h);
    EXPECT_EQ(seen, (std::vector<int>{40, 40}));
    EXPECT_EQ(KeySave::PerSkin(KeySave::unlockSkin, 0), "unlockSkin0");
    EXPECT_EQ(KeySave::PerSkin(KeySave::skinUpgradeLevel, 12), "skinUpgradeLevel12");
    // Writing under the constant's own name must not reach the value: renaming a stored key would
    // lose what players have saved.
    engine::Prefs::SetInt("isColorChangedForAds", 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::isColorChangedForAds), 0);  // stored as showAdsColorChange
}

/*
 * Runs tables of cases against three sets of rules: how many coins a score earns, which scene
 * follows a given number of won levels, and how saved integers are bounded. The first two are pure
 * static functions, so their tests need no engine or store. The KeySave tests write to the shared
 * Prefs store, sometimes directly, and compare what KeySave reads, logs and announces with what
 * was put there.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "game/core/key_save.h"
#include "game/core/level_loader.h"
#include "game/race/game.h"

// The score is divided by 10 as an integer before the multiplier applies, so 9 earns nothing even
// at 100 times. An exact half then goes to the even neighbour: 184.5 gives 184 and 2.5 gives 2,
// but 3.5 gives 4.
TEST(TrickCoins, IntegerDivisionThenHalvesToEven) {
    struct Case {
        int score;
        float mult;
        int coins;
    } cases[] = {
        {1234, 1.5f, 184},                                                    // 123 x 1.5 = 184.5
        {1250, 1.0f, 125}, {1255, 1.0f, 125}, {9, 100.0f, 0}, {50, 0.5f, 2},  // 2.5
        {70, 0.5f, 4},                                                        // 3.5
        {0, 1.0f, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::TrickCoins(c.score, c.mult), c.coins) << c.score << " x " << c.mult;
}

// Scenes 1 to 10 are played once in order, after which scenes 3 to 10 repeat in rounds of eight.
// With 27 levels won, 27 - 10 = 17, so the scene is 3 + 17 % 8 = 4 and the loop is 2 + 17 / 8 = 4.
TEST(LevelLoader, SceneChoiceLoopsFromTheThirdLevel) {
    // 10 level scenes after the start scene.
    const int S = 11;
    struct Case {
        int won, scene, loop;
    } cases[] = {{0, 1, 1},  {9, 10, 1},  {10, 3, 2}, {17, 10, 2},
                 {18, 3, 3}, {25, 10, 3}, {27, 4, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelLoader::SceneIndexFor(c.won, S), c.scene) << c.won;
        EXPECT_EQ(LevelLoader::LevelLoopFor(c.won, S), c.loop) << c.won;
    }
    // With three level scenes the loop keeps replaying the third.
    EXPECT_EQ(LevelLoader::SceneIndexFor(3, 4), 3);
    // The repeating part is a single scene here, so the remainder is zero for any count: 3 + (7 -
    // 3) % 1 = 3.
    EXPECT_EQ(LevelLoader::SceneIndexFor(7, 4), 3);
}

// Both 0 and 100 are accepted as they are, while negative, huge, infinite and NaN values become 1.
// In the last check 214748364 x 100 is far beyond an int, so the result has to stop at INT_MAX.
TEST(TrickCoins, ARemoteMultiplierOutsideSaneBoundsFallsBackToTheDefault) {
    struct Case {
        float remote, used;
    } cases[] = {{1.5f, 1.5f},  {0.0f, 0.0f}, {100.0f, 100.0f}, {1e30f, 1.0f},
                 {-3.0f, 1.0f}, {NAN, 1.0f},  {INFINITY, 1.0f}};
    for (const auto& c : cases) EXPECT_EQ(Game::RewardMultiplier(c.remote), c.used) << c.remote;
    // Whatever the score, the coins of a win are never negative and never wrap.
    EXPECT_EQ(Game::TrickCoins(INT_MAX, 100.0f), INT_MAX);
}

// With fewer than three level scenes there is no third scene to loop from, so the loop starts at
// scene 1 and its number rises after every pass. In the last row (INT_MAX - 1 - 10) % 8 is 4,
// which gives scene 7.
TEST(LevelLoader, BuildsWithFewLevelScenesLoopOverAllOfThemAndStayInTheList) {
    struct Case {
        int scenes, won, scene, loop;
    } cases[] = {
        // Two level scenes: both again and again (no division by zero).
        {3, 0, 1, 1},
        {3, 1, 2, 1},
        {3, 2, 1, 2},
        {3, 3, 2, 2},
        {3, 4, 1, 3},
        // One level scene: always that one.
        {2, 0, 1, 1},
        {2, 1, 1, 2},
        {2, 7, 1, 8},
        // A saved level below zero plays the first level.
        {11, -5, 1, 1},
        {11, INT_MIN, 1, 1},
        {3, INT_MIN, 1, 1},
        // The largest saved level still lands in the list.
        {11, INT_MAX - 1, 3 + (INT_MAX - 1 - 10) % 8, 2 + (INT_MAX - 1 - 10) / 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelLoader::SceneIndexFor(c.won, c.scenes), c.scene) << c.scenes << " " << c.won;
        EXPECT_EQ(LevelLoader::LevelLoopFor(c.won, c.scenes), c.loop) << c.scenes << " " << c.won;
    }
}

// The store is shared by the whole process, so it is closed on both sides of each test to keep one
// test's values out of the next.
class KeySaveTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Prefs::Close(); }
    void TearDown() override { engine::Prefs::Close(); }
};

// A missing key and a stored 0 both read as 0, yet Initialize must tell them apart: it fills in 1
// for a missing sounds key and leaves a player's 0 alone.
TEST_F(KeySaveTest, FreshStoreReadsZeroAndSoundsDefaultsOnOnce) {
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 0);
    EXPECT_EQ(KeySave::Coins(), 0);
    KeySave::Initialize();
    EXPECT_EQ(KeySave::GetInt(KeySave::sounds), 1);
    KeySave::SetInt(KeySave::sounds, 0);
    KeySave::Initialize();
    EXPECT_EQ(KeySave::GetInt(KeySave::sounds), 0);
}

TEST_F(KeySaveTest, AddIntAndCoinEventsAndStoredNames) {
    EXPECT_EQ(KeySave::AddInt("levelCount", 3), 3);
    KeySave::SubstractInt("levelCount", 1);
    EXPECT_EQ(KeySave::GetInt("levelCount"), 2);
    std::vector<int> seen;
    // The handler holds a reference to the local vector while the event is static, so it has to be
    // removed before the test returns.
    auto h = KeySave::OnChangeCoins.Add([&](int v) { seen.push_back(v); });
    KeySave::SetCoins(40);
    KeySave::SetCoins(40);  // same value still raises
    KeySave::OnChangeCoins.Remove(h);
    EXPECT_EQ(seen, (std::vector<int>{40, 40}));
    EXPECT_EQ(KeySave::PerSkin(KeySave::unlockSkin, 0), "unlockSkin0");
    EXPECT_EQ(KeySave::PerSkin(KeySave::skinUpgradeLevel, 12), "skinUpgradeLevel12");
    engine::Prefs::SetInt("isColorChangedForAds", 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::isColorChangedForAds), 0);  // stored as showAdsColorChange
}

// Reads clamp by key: level and coins have bounds, while levelCount passes through even when
// negative. The top of level is INT_MAX - 1, so adding one to a level read this way cannot
// overflow.
TEST_F(KeySaveTest, LevelAndCoinsStayWithinBoundsAndSayWhenTheyWereNot) {
    engine::Log::SetEcho(false);
    engine::Log::ClearLines();
    struct Case {
        std::string key;
        int stored, read;
    } cases[] = {{"level", -5, 0},  {"level", INT_MIN, 0},       {"level", INT_MAX, INT_MAX - 1},
                 {"coins", -40, 0}, {"coins", INT_MAX, INT_MAX}, {"levelCount", -3, -3}};
    for (const auto& c : cases) {
        // Writing through Prefs puts the raw value in the store, so the clamping seen on the next
        // line comes from the read.
        engine::Prefs::SetInt(c.key, c.stored);
        EXPECT_EQ(KeySave::GetInt(c.key), c.read) << c.key << " " << c.stored;
    }
    EXPECT_TRUE(engine::Log::Contains(
        "Saved \"level\" is -5, outside 0 to 2147483646; the game uses 0 instead"));
    EXPECT_TRUE(engine::Log::Contains(
        "Saved \"coins\" is -40, outside 0 to 2147483647; the game uses 0 instead"));

    engine::Prefs::SetInt(KeySave::level, INT_MAX - 1);
    EXPECT_EQ(KeySave::AddInt(KeySave::level, 1), INT_MAX - 1);  // no wrap to INT_MIN
    EXPECT_EQ(engine::Prefs::GetInt(KeySave::level), INT_MAX - 1);
    engine::Prefs::SetInt("levelCount", INT_MAX);
    EXPECT_EQ(KeySave::AddInt("levelCount", 5), INT_MAX);
    engine::Prefs::SetInt("levelCount", INT_MIN);
    // Subtraction stops at the lower end in the same way that addition stops at the upper one.
    KeySave::SubstractInt("levelCount", 5);
    EXPECT_EQ(engine::Prefs::GetInt("levelCount"), INT_MIN);

    KeySave::SetCoins(INT_MAX - 7);
    std::vector<int> seen;
    auto h = KeySave::OnChangeCoins.Add([&](int v) { seen.push_back(v); });
    EXPECT_EQ(KeySave::AddCoins(100), INT_MAX);
    // The amount does not fit in an int, hence the 64-bit type. INT_MAX - INT_MAX - 100 is -100,
    // which is raised to 0 before it is stored and announced.
    EXPECT_EQ(KeySave::AddCoins(-std::int64_t{INT_MAX} - 100), 0);
    KeySave::OnChangeCoins.Remove(h);
    EXPECT_EQ(seen, (std::vector<int>{INT_MAX, 0}));
    EXPECT_EQ(engine::Prefs::GetInt("coins"), 0);
    engine::Log::SetEcho(true);
}

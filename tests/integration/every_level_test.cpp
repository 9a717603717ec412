// Every level of the build raced headless with the autopilot at the player's stick: the
// player finishes, every bot comes in within 15 s of the player in every race,
// springboard jumps are paid, and cars are seldom put back on the track. Each level is
// its own case, so the suite races them side by side; it races three seeds per level.
// scripts/level-sweep runs twenty, where a level must also see a bot win at least once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/level_race.h"

namespace {

constexpr int ShippedLevels = 12;

nlohmann::json ReadAsset(const std::string& path) {
    std::ifstream file(std::string(SM_ASSET_DIR) + "/" + path);
    return nlohmann::json::parse(file);
}

// Levels whose scene has a springboard.
bool HasSpringboard(int level) {
    const auto scene = ReadAsset("Scenes/Level " + std::to_string(level + 1) + ".json");
    for (const auto& o : scene["objects"])
        if (o.contains("components"))
            for (const auto& c : o["components"])
                if (c["type"] == "Springboard") return true;
    return false;
}

TEST(EveryLevel, TheBuildShipsTwelveLevels) {
    EXPECT_EQ(static_cast<int>(ReadAsset("build.json")["scenes"].size()) - 1, ShippedLevels);
}

class EveryLevelRace : public testing::TestWithParam<int> {};

TEST_P(EveryLevelRace, ThePlayerFinishesWithTheBotsCloseAndFewResets) {
    const int level = GetParam() - 1;
    const int seeds = test_support::LevelSeeds(3);
    int wins = 0, springboards = 0, resets = 0, cars = 0;
    double playerTime = 0.0, worstGap = 0.0;
    for (int seed = 1; seed <= seeds; ++seed) {
        const auto race = test_support::RaceLevel(level, static_cast<std::uint64_t>(seed));
        // SM_LEVEL_RACES=1 prints every race (for tuning the levels).
        if (std::getenv("SM_LEVEL_RACES")) {
            std::printf("  level %d seed %d resets %d:", level + 1, seed, race.resets);
            for (std::size_t k = 0; k < race.order.size(); ++k)
                std::printf(" %s %.1f", race.order[k].c_str(), race.times[k]);
            std::printf("\n");
        }
        ASSERT_GE(race.playerTime, 0.0)
            << "level " << level + 1 << ", seed " << seed << ": the player finishes";
        ASSERT_TRUE(race.allFinished) << "level " << level + 1 << ", seed " << seed;
        for (std::size_t k = 0; k < race.times.size(); ++k) {
            const double gap = std::fabs(race.times[k] - race.playerTime);
            worstGap = std::max(worstGap, gap);
            EXPECT_LE(gap, 15.0) << "level " << level + 1 << ", seed " << seed << ": "
                                 << race.order[k] << " finishes within 15 s of the player";
        }
        wins += race.order.front() == "Player Car";
        springboards += race.springboards;
        resets += race.resets;
        cars += race.cars;
        playerTime += race.playerTime;
        EXPECT_GE(race.playerTime, 25.0)
            << "level " << level + 1 << ", seed " << seed << ": a race lasts 25 to 50 s";
        EXPECT_LE(race.playerTime, 50.0) << "level " << level + 1 << ", seed " << seed;
    }
    std::printf("level  player-s  wins  bot-gap-s(max)  springboards  resets/car\n");
    std::printf("%5d  %8.1f  %2d/%-2d  %14.1f  %12d  %10.2f\n", level + 1, playerTime / seeds, wins,
                seeds, worstGap, springboards, static_cast<double>(resets) / cars);
    if (HasSpringboard(level))
        EXPECT_GT(springboards, 0) << "level " << level + 1 << ": a springboard jump is paid";
    EXPECT_LE(static_cast<double>(resets) / cars, 2.0)
        << "level " << level + 1 << ": resets per car";
    if (seeds >= 20)
        EXPECT_LT(wins, seeds) << "level " << level + 1 << ": the player does not always win";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevelRace, testing::Range(1, ShippedLevels + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace

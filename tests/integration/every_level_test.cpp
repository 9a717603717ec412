// Every level of the build raced headless with the autopilot at the player's stick: the
// player finishes, the bots come in close behind or ahead, springboard jumps are paid,
// and cars are seldom put back on the track. The suite races two seeds per level;
// scripts/level-sweep runs the same with twenty and prints the figures.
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

// Levels whose scene has a springboard (a gate with _id 0).
bool HasSpringboard(int level) {
    std::ifstream file(std::string(SM_ASSET_DIR) + "/Scenes/Level " + std::to_string(level + 1) +
                       ".json");
    const auto scene = nlohmann::json::parse(file);
    for (const auto& o : scene["objects"])
        if (o.contains("components"))
            for (const auto& c : o["components"])
                if (c["type"] == "Springboard") return true;
    return false;
}

int LevelCount() {
    std::ifstream file(std::string(SM_ASSET_DIR) + "/build.json");
    return static_cast<int>(nlohmann::json::parse(file)["scenes"].size()) - 1;
}

TEST(EveryLevel, ThePlayerFinishesWithTheBotsCloseAndFewResets) {
    const int levels = LevelCount();
    ASSERT_EQ(levels, 12);
    // SM_LEVEL=n races only that level (for tuning).
    const int only = std::getenv("SM_LEVEL") ? std::atoi(std::getenv("SM_LEVEL")) : 0;
    const int seeds = test_support::LevelSeeds(2);
    std::printf("level  player-s  wins  bot-gap-s(max)  springboards  resets/car\n");
    for (int level = 0; level < levels; ++level) {
        if (only > 0 && level + 1 != only) continue;
        int wins = 0, springboards = 0, resets = 0, cars = 0;
        double playerTime = 0.0, worstGap = 0.0;
        for (int seed = 1; seed <= seeds; ++seed) {
            const auto race = test_support::RaceLevel(level, static_cast<std::uint64_t>(seed));
            if (std::getenv("SM_LEVEL_RACES")) {
                std::printf("  level %d seed %d resets %d:", level + 1, seed, race.resets);
                for (std::size_t k = 0; k < race.order.size(); ++k)
                    std::printf(" %s %.1f", race.order[k].c_str(), race.times[k]);
                std::printf("\n");
            }
            ASSERT_GE(race.playerTime, 0.0)
                << "level " << level + 1 << ", seed " << seed << ": the player finishes";
            ASSERT_TRUE(race.allFinished) << "level " << level + 1 << ", seed " << seed;
            for (double t : race.times)
                worstGap = std::max(worstGap, std::fabs(t - race.playerTime));
            wins += race.order.front() == "Player Car";
            springboards += race.springboards;
            resets += race.resets;
            cars += race.cars;
            playerTime += race.playerTime;
            EXPECT_GE(race.playerTime, 25.0)
                << "level " << level + 1 << ", seed " << seed << ": a race lasts 25 to 50 s";
            EXPECT_LE(race.playerTime, 50.0) << "level " << level + 1 << ", seed " << seed;
        }
        std::printf("%5d  %8.1f  %2d/%-2d  %14.1f  %12d  %10.2f\n", level + 1, playerTime / seeds,
                    wins, seeds, worstGap, springboards, static_cast<double>(resets) / cars);
        EXPECT_LE(worstGap, 15.0) << "level " << level + 1
                                  << ": the bots finish within 15 s of the player";
        if (HasSpringboard(level))
            EXPECT_GT(springboards, 0) << "level " << level + 1 << ": a springboard jump is paid";
        EXPECT_LE(static_cast<double>(resets) / cars, 2.0)
            << "level " << level + 1 << ": resets per car";
        if (seeds >= 20)
            EXPECT_LT(wins, seeds) << "level " << level + 1 << ": the player does not always win";
    }
}

}  // namespace

// Whole races on the test track (Level 1) with the autopilot at the player's stick:
// every car finishes, and a seed replays its race exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "support/level_race.h"

namespace {

using test_support::LevelRace;
using test_support::LevelRaceLimit;
using test_support::RaceLevel;

TEST(SeededRaces, EveryCarFinishesEveryRaceAndASeedReplaysItsRace) {
    std::set<std::vector<std::string>> orders;
    std::set<double> winningTimes;
    int resets = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const LevelRace race = RaceLevel(0, seed);
        ASSERT_TRUE(race.allFinished)
            << "seed " << seed << ": " << race.order.size() << " of 3 finished";
        ASSERT_EQ(race.order.size(), 3u);
        for (double t : race.times) EXPECT_LE(t, LevelRaceLimit) << "seed " << seed;
        orders.insert(race.order);
        winningTimes.insert(race.times.front());
        resets += race.resets;
        if (seed % 7 == 0) {
            // The same seed, the same race, to the last bit.
            const LevelRace again = RaceLevel(0, seed);
            EXPECT_EQ(again.order, race.order) << "seed " << seed;
            EXPECT_EQ(again.times, race.times) << "seed " << seed;
            EXPECT_EQ(again.finishX, race.finishX) << "seed " << seed;
            EXPECT_EQ(again.resets, race.resets) << "seed " << seed;
            EXPECT_EQ(again.springboards, race.springboards) << "seed " << seed;
        }
    }
    // The seed matters: the bots' lines and pace differ from race to race.
    EXPECT_GT(orders.size() + winningTimes.size(), 2u);
    std::printf("20 races: %zu finish orders, %d resets in all\n", orders.size(), resets);
}

TEST(SeededRaces, TheOtherLevelsAreRaceableToo) {
    for (int level : {1, 2})
        for (std::uint64_t seed : {3u, 4u}) {
            const LevelRace race = RaceLevel(level, seed);
            EXPECT_TRUE(race.allFinished) << "level " << level + 1 << ", seed " << seed << ": "
                                          << race.order.size() << " of 3 finished";
        }
}

}  // namespace

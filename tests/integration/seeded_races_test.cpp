// Whole races on the test track (Level 1) with the autopilot at the player's stick:
// every car finishes, and a seed replays its race exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "game/car/car.h"
#include "game/core/key_save.h"
#include "game/game_session.h"
#include "game/garage/car_skin_manager.h"
#include "game/race/game.h"
#include "support/headless_options.h"

namespace {

struct RaceResult {
    std::vector<std::string> order;  // finish order, by car name
    std::vector<double> times;       // seconds after the start, in finish order
    std::vector<float> finishX;      // where each crossed the line, across the track
    int resets = 0;
    bool allFinished = false;
};

constexpr double RaceLimit = 120.0;

// `wonLevels` picks the level scene (0: Level 1, the test track).
RaceResult RunRace(std::uint64_t seed, int wonLevels = 0) {
    Game::ResetFirstLaunch();
    CarSkinManager::ResetSkinLists();
    GameSession session(test_support::HeadlessOptions(seed));
    KeySave::SetInt(KeySave::level, wonLevels);
    session.Start();
    auto& e = session.engine();
    Autopilot::Options fingerOptions;
    fingerOptions.pressContinue = false;
    Autopilot finger(fingerOptions);

    RaceResult result;
    double startedAt = -1.0;
    engine::EventHandle startHandle =
        Game::OnStartGameAction.Add([&] { startedAt = e.time().time; });
    std::vector<engine::Ref<Car>> cars;
    while (e.time().time < 30.0 && cars.empty()) {
        e.RunFrame();
        finger.Tick();
        if (Game::Instance())
            for (Car* car : e.FindObjectsOfType<Car>()) {
                cars.emplace_back(car);
                car->OnFinish.Add([&, car] {
                    result.order.push_back(car->gameObject().name);
                    result.times.push_back(e.time().time - startedAt);
                    result.finishX.push_back(car->transform().position().x);
                });
                car->OnDropInWorldBounds.Add([&] { ++result.resets; });
            }
    }
    while (startedAt < 0.0 && e.time().time < 30.0) {
        e.RunFrame();
        finger.Tick();
    }
    while (startedAt >= 0.0 && result.order.size() < cars.size() &&
           e.time().time - startedAt <= RaceLimit) {
        e.RunFrame();
        finger.Tick();
    }
    Game::OnStartGameAction.Remove(startHandle);
    result.allFinished = !cars.empty() && result.order.size() == cars.size();
    return result;
}

TEST(SeededRaces, EveryCarFinishesEveryRaceAndASeedReplaysItsRace) {
    std::set<std::vector<std::string>> orders;
    std::set<double> winningTimes;
    int resets = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const RaceResult race = RunRace(seed);
        ASSERT_TRUE(race.allFinished)
            << "seed " << seed << ": " << race.order.size() << " of 3 finished";
        ASSERT_EQ(race.order.size(), 3u);
        for (double t : race.times) EXPECT_LE(t, RaceLimit) << "seed " << seed;
        orders.insert(race.order);
        winningTimes.insert(race.times.front());
        resets += race.resets;
        if (seed % 7 == 0) {
            // The same seed, the same race, to the last bit.
            const RaceResult again = RunRace(seed);
            EXPECT_EQ(again.order, race.order) << "seed " << seed;
            EXPECT_EQ(again.times, race.times) << "seed " << seed;
            EXPECT_EQ(again.finishX, race.finishX) << "seed " << seed;
            EXPECT_EQ(again.resets, race.resets) << "seed " << seed;
        }
    }
    // The seed matters: the bots' lines and pace differ from race to race.
    EXPECT_GT(orders.size() + winningTimes.size(), 2u);
    std::printf("20 races: %zu finish orders, %d resets in all\n", orders.size(), resets);
}

TEST(SeededRaces, TheOtherLevelsAreRaceableToo) {
    for (int level : {1, 2})
        for (std::uint64_t seed : {3u, 4u}) {
            const RaceResult race = RunRace(seed, level);
            EXPECT_TRUE(race.allFinished) << "level " << level + 1 << ", seed " << seed << ": "
                                          << race.order.size() << " of 3 finished";
        }
}

}  // namespace

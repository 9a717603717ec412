#pragma once
// One headless race of a shipped level with the autopilot at the player's stick, and
// what the race tests and a balancing run want to know of it: who finished when and
// where, how often each car was put back on the track, and the springboard jumps the
// player was paid for. A seed replays its race exactly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "engine/core/engine.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/car/player_car_control.h"
#include "game/core/key_save.h"
#include "game/game_session.h"
#include "game/garage/car_skin_manager.h"
#include "game/race/game.h"
#include "game/tricks/car_trick_manager.h"
#include "support/headless_options.h"

namespace test_support {

struct LevelRace {
    std::vector<std::string> order;  // finish order, by car name
    std::vector<double> times;       // seconds after the start, in finish order
    std::vector<float> finishX;      // where each crossed the line, across the track
    double playerTime = -1.0;
    int resets = 0;        // all cars together
    int springboards = 0;  // the player's springboard tricks
    int cars = 0;
    bool allFinished = false;
};

constexpr double LevelRaceLimit = 120.0;

// `level` counts from 0 (Level 1). `eachFrame`, when given, looks at the race after
// every frame from the start until the last car is in.
inline LevelRace RaceLevel(int level, std::uint64_t seed,
                           const std::function<void(engine::Engine&)>& eachFrame = {}) {
    Game::ResetFirstLaunch();
    CarSkinManager::ResetSkinLists();
    GameSession session(HeadlessOptions(seed));
    KeySave::SetInt(KeySave::level, level);
    session.Start();
    auto& e = session.engine();
    Autopilot::Options fingerOptions;
    fingerOptions.pressContinue = false;
    fingerOptions.paint = false;
    fingerOptions.collection = false;
    // A person presses start at no fixed moment, and the hammers and spikes keep their own
    // time from the level's appearance: over the seeds the race meets them at every point
    // of their swing (0.5 to 2.9 s after the level appears).
    fingerOptions.startDelay = 0.5f + static_cast<float>((seed * 7) % 25) * 0.1f;
    fingerOptions.handSeed = seed;
    Autopilot finger(fingerOptions);

    LevelRace result;
    double startedAt = -1.0;
    engine::EventHandle startHandle =
        Game::OnStartGameAction.Add([&] { startedAt = e.time().time; });
    std::vector<engine::Ref<Car>> cars;
    while (e.time().time < 30.0 && cars.empty()) {
        e.RunFrame();
        finger.Tick();
        if (Game::Instance() && PlayerCarControl::Instance())
            for (Car* car : e.FindObjectsOfType<Car>()) {
                cars.emplace_back(car);
                const bool player = car->gameObject().GetComponent<PlayerCarControl>() != nullptr;
                car->OnFinish.Add([&, car, player] {
                    result.order.push_back(car->gameObject().name);
                    result.times.push_back(e.time().time - startedAt);
                    result.finishX.push_back(car->transform().position().x);
                    if (player) result.playerTime = result.times.back();
                });
                car->OnDropInWorldBounds.Add([&, car] {
                    ++result.resets;
                    if (std::getenv("SM_RACE_TRACE")) {
                        // Why: how fast it went, which way it faced, where it last drove.
                        const glm::vec3 p = car->transform().position();
                        const glm::vec3 last =
                            car->Controller() ? car->Controller()->LastTrackPosition() : p;
                        std::printf(
                            "reset %s at (%.1f %.1f %.1f) t=%.1f, %.0f km/h, up.y %.2f, "
                            "forward.z %.2f, last on road (%.1f %.1f %.1f)\n",
                            car->gameObject().name.c_str(), p.x, p.y, p.z,
                            e.time().time - startedAt,
                            glm::length(car->Rigidbody()->velocity()) * 3.6f,
                            car->transform().up().y, car->transform().forward().z, last.x, last.y,
                            last.z);
                    }
                });
                if (auto* tricks = car->gameObject().GetComponent<CarTrickManager>())
                    tricks->OnSimpleTrickAdd.Add(
                        [&](CarTrickManager::SimpleTrickType type, glm::vec3, int) {
                            if (type == CarTrickManager::SimpleTrickType::springboard)
                                ++result.springboards;
                        });
            }
    }
    while (startedAt < 0.0 && e.time().time < 30.0) {
        e.RunFrame();
        finger.Tick();
    }
    // SM_RACE_TRACE=1 prints where every car is each second (for tuning the levels).
    const bool trace = std::getenv("SM_RACE_TRACE") != nullptr;
    double nextTrace = 0.0;
    while (startedAt >= 0.0 && result.order.size() < cars.size() &&
           e.time().time - startedAt <= LevelRaceLimit) {
        e.RunFrame();
        finger.Tick();
        if (eachFrame) eachFrame(e);
        if (trace && e.time().time - startedAt >= nextTrace) {
            nextTrace += std::getenv("SM_RACE_TRACE_STEP")
                             ? std::atof(std::getenv("SM_RACE_TRACE_STEP"))
                             : 1.0;
            std::printf("t=%5.1f", e.time().time - startedAt);
            for (const auto& car : cars)
                if (car) {
                    const glm::vec3 p = car->transform().position();
                    std::printf("  %s (%.1f %.1f %.1f) %.0fkm/h", car->gameObject().name.c_str(),
                                p.x, p.y, p.z, glm::length(car->Rigidbody()->velocity()) * 3.6f);
                }
            std::printf("\n");
        }
    }
    Game::OnStartGameAction.Remove(startHandle);
    result.cars = static_cast<int>(cars.size());
    result.allFinished = !cars.empty() && result.order.size() == cars.size();
    return result;
}

// Seeds per level for a run: SM_LEVEL_SEEDS when set (the balancing sweep uses 20).
inline int LevelSeeds(int fallback) {
    const char* v = std::getenv("SM_LEVEL_SEEDS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : fallback;
}

}  // namespace test_support

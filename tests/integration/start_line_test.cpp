// The grid before the race: every car of every level waits on the start line, driven by
// its own driver as in the game, while the menu is up. Nobody should see a car roll.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "game/car/car.h"
#include "game/core/key_save.h"
#include "game/game_session.h"
#include "game/garage/car_skin_manager.h"
#include "game/race/game.h"
#include "support/headless_options.h"

namespace {

// Runs frames for `seconds` of game time.
void RunFor(engine::Engine& e, double seconds) {
    const double end = e.time().time + seconds;
    while (e.time().time < end) e.RunFrame();
}

class StartLine : public ::testing::TestWithParam<int> {};

TEST_P(StartLine, CarsStandStillUntilTheRaceStarts) {
    Game::ResetFirstLaunch();
    CarSkinManager::ResetSkinLists();
    GameSession session(test_support::HeadlessOptions());
    KeySave::SetInt(KeySave::level, GetParam());
    session.Start();
    auto& e = session.engine();
    const double loadLimit = e.time().time + 30.0;
    while (!Game::Instance() && e.time().time < loadLimit) e.RunFrame();
    ASSERT_NE(Game::Instance(), nullptr);
    ASSERT_EQ(e.activeScene()->name(), "Level " + std::to_string(GetParam() + 1));

    bool started = false;
    engine::EventHandle startHandle = Game::OnStartGameAction.Add([&] { started = true; });
    RunFor(e, 3.0);  // dropped onto the road and settled on the springs
    std::vector<Car*> cars = e.FindObjectsOfType<Car>();
    ASSERT_EQ(cars.size(), 3u);
    std::vector<glm::vec3> settled;
    for (Car* car : cars) settled.push_back(car->transform().position());
    RunFor(e, 10.0);
    Game::OnStartGameAction.Remove(startHandle);
    ASSERT_FALSE(started);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const float moved = glm::distance(cars[i]->transform().position(), settled[i]);
        EXPECT_LT(moved, 0.005f) << cars[i]->gameObject().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, StartLine, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace

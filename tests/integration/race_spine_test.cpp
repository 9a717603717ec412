#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "engine/core/scene.h"
#include "engine/physics/components/rigidbody.h"
#include "game/car/bot_car_control.h"
#include "game/car/car.h"
#include "game/car/joystick.h"
#include "game/car/player_car_control.h"
#include "game/core/key_save.h"
#include "game/game_session.h"
#include "game/race/game.h"
#include "game/tricks/car_trick_manager.h"
#include "game/ui/ui_controller.h"
#include "support/headless_options.h"

namespace {

SessionOptions InMemory() { return test_support::HeadlessOptions(); }

// Runs frames until `done` holds, at most `limit` simulated seconds.
template <typename F>
bool RunUntil(engine::Engine& e, F done, double limit = 120, Autopilot* pilot = nullptr) {
    const double end = e.time().time + limit;
    while (!done()) {
        if (e.time().time > end) return false;
        e.RunFrame();
        if (pilot) pilot->Tick();
    }
    return true;
}

TEST(RaceSpine, LevelOneWonAfterABotPaysAndMovesOn) {
    Game::ResetFirstLaunch();
    GameSession session(InMemory());
    session.Start();
    auto& e = session.engine();
    ASSERT_TRUE(RunUntil(e, [] { return Game::Instance() != nullptr; }));
    EXPECT_EQ(e.activeScene()->name(), "Level 1");
    EXPECT_EQ(KeySave::GetInt(KeySave::sounds), 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::levelStarted), 0);

    UIController::Instance()->OnStart_BtnClick();
    EXPECT_EQ(KeySave::GetInt(KeySave::levelStarted), 1);
    auto* tricks = PlayerCarControl::Instance()->gameObject().GetComponent<CarTrickManager>();
    // A bot gets a head start: it is set down just short of the finish line, rolling
    // toward it, and crosses the real finish trigger first.
    auto* bot = e.FindObjectOfType<BotCarControl>();
    ASSERT_NE(bot, nullptr);
    GameObject* finish = nullptr;
    for (auto* t : e.FindObjectsOfType<Transform>())
        if (t->gameObject().CompareTag("Finish")) finish = &t->gameObject();
    ASSERT_NE(finish, nullptr);
    auto* botBody = bot->gameObject().GetComponent<engine::Rigidbody>();
    botBody->SetPosition(finish->transform().position() + glm::vec3(0, -2.0f, -6.0f));
    botBody->SetVelocity({0, 0, 15});
    Car* botCar = bot->gameObject().GetComponent<Car>();
    ASSERT_TRUE(RunUntil(
        e, [&] { return Game::Instance()->FinishedCars().size() == 1; }, 5));
    EXPECT_EQ(Game::Instance()->FinishedCars().front(), botCar);

    // The finger steers the player home; the start was pressed already, so it only drives.
    Autopilot::Options steerOnly;
    steerOnly.pressContinue = false;
    Autopilot pilot(steerOnly);
    ASSERT_TRUE(RunUntil(
        e, [] { return UIController::Instance()->IsWinPanelShown(); }, 120, &pilot));
    EXPECT_EQ(Game::Instance()->PlayerPlace(), 2);
    // The jump over the gap and any drift scored; the win pays them at the default rate.
    const int score = tricks->TotalScore();
    EXPECT_GT(score, 0);
    EXPECT_EQ(Game::Instance()->PlayerTrickCoins(), Game::TrickCoins(score, 1.0f));
    EXPECT_EQ(KeySave::Coins(), Game::Instance()->PlayerTrickCoins());
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::levelStarted), 0);

    UIController::Instance()->OnWin_BtnClick();
    ASSERT_TRUE(RunUntil(
        e, [&] { return e.activeScene()->name() == "Level 2"; }, 5));
    // Real time on the virtual clock: the wait before the load is 0.8 s.
    EXPECT_EQ(Game::Instance()->Level(), 2);
}

TEST(RaceSpine, LoopRuleReplaysFromTheThirdLevelScene) {
    Game::ResetFirstLaunch();
    GameSession session(InMemory());
    auto& e = session.engine();
    std::ifstream buildFile(std::string(SM_ASSET_DIR) + "/build.json");
    const int levels =
        static_cast<int>(nlohmann::json::parse(buildFile)["scenes"].size()) - 1;  // after "Start"
    ASSERT_GE(levels, 3);
    KeySave::SetInt(KeySave::level, levels);  // every level scene won once
    session.Start();
    ASSERT_TRUE(RunUntil(e, [] { return Game::Instance() != nullptr; }));
    EXPECT_EQ(e.activeScene()->name(), "Level 3");
    EXPECT_EQ(Game::Instance()->Level(), levels + 1);
}

}  // namespace

namespace {

// Three levels through the screens as a player plays them: the finger presses start,
// races, and continues from the win screen; every win pays its trick coins, and what
// the coins buy in the garage between the races is what they are short of.
TEST(RaceSpine, AutopilotPlaysLevelsOneToThree) {
    Game::ResetFirstLaunch();
    GameSession session(InMemory());
    session.Start();
    auto& e = session.engine();
    Autopilot pilot;
    int paid = 0;
    int spent = 0;
    int balance = 0;
    KeySave::OnChangeCoins.Add(
        [&](int coins) {
            if (coins < balance) spent += balance - coins;
            balance = coins;
        },
        &pilot);
    std::uint64_t counted = 0;
    float widestSteer = 0.0f;  // the stick's axis, moved only by the thumb on the screen
    ASSERT_TRUE(RunUntil(
        e,
        [&] {
            Game* g = Game::Instance();
            UIController* ui = UIController::Instance();
            widestSteer = std::max(widestSteer, std::abs(GameCore::Joystick::AxisX()));
            if (g && ui && ui->IsWinPanelShown() && g->InstanceId() != counted) {
                counted = g->InstanceId();
                paid += g->PlayerTrickCoins() + g->LevelCoins();
            }
            return KeySave::GetInt(KeySave::level) == 3 && ui && ui->IsWinPanelShown();
        },
        400, &pilot));
    EXPECT_EQ(e.activeScene()->name(), "Level 3");
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 3);
    KeySave::OnChangeCoins.RemoveOwner(&pilot);
    EXPECT_GT(paid, 0);
    EXPECT_EQ(KeySave::Coins(), paid - spent);
    // Three start buttons and two continue buttons were tapped on the screen, and the
    // thumb's drags on the stick area steered.
    EXPECT_EQ(pilot.taps(), 5);
    EXPECT_GT(widestSteer, 0.05f);
}

}  // namespace

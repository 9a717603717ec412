#include <gtest/gtest.h>

#include "app/autopilot.h"
#include "engine/core/scene.h"
#include "game/car/player_car_control.h"
#include "game/core/game.h"
#include "game/core/game_session.h"
#include "game/core/key_save.h"
#include "game/tricks/car_trick_manager.h"
#include "game/ui/ui_controller.h"

namespace {

SessionOptions InMemory() {
    SessionOptions o;
    o.headless = true;
    o.persistentStore = false;
    o.assetDir = SM_ASSET_DIR;
    return o;
}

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

TEST(RaceSpine, LevelOneWonPaysAndMovesOn) {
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
    // The finger steers; the start was pressed already, so it only drives.
    Autopilot::Options steerOnly;
    steerOnly.pressContinue = false;
    Autopilot pilot(steerOnly);
    ASSERT_TRUE(RunUntil(
        e, [] { return UIController::Instance()->IsWinPanelShown(); }, 120, &pilot));
    // The player's car tops out 5 to 15% above the bots'.
    EXPECT_EQ(Game::Instance()->PlayerPlace(), 1);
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
    KeySave::SetInt(KeySave::level, 3);  // all three level scenes won once
    session.Start();
    auto& e = session.engine();
    ASSERT_TRUE(RunUntil(e, [] { return Game::Instance() != nullptr; }));
    EXPECT_EQ(e.activeScene()->name(), "Level 3");
    EXPECT_EQ(Game::Instance()->Level(), 4);
}

}  // namespace

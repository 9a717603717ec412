#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/prefs.h"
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
bool RunUntil(engine::Engine& e, F done, double limit = 120) {
    const double end = e.time().time + limit;
    while (!done()) {
        if (e.time().time > end) return false;
        e.RunFrame();
    }
    return true;
}

TEST(RaceSpine, LevelOneWonInSecondPlacePaysAndMovesOn) {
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
    ASSERT_NE(tricks, nullptr);
    tricks->Drift().OnDeactivate.Raise(455.5f);  // a drift banks, cut to 455 points
    ASSERT_TRUE(RunUntil(e, [] { return UIController::Instance()->IsWinPanelShown(); }));
    EXPECT_EQ(Game::Instance()->PlayerPlace(), 2);
    // The car scores its own drifts and jumps on the way down too; the win pays a tenth
    // of the whole total (multiplier 1.0), banked before the win step runs.
    const int score = tricks->TotalScore();
    EXPECT_GE(score, 455);
    EXPECT_EQ(Game::Instance()->PlayerTrickCoins(), score / 10);
    EXPECT_EQ(KeySave::Coins(), score / 10);
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::levelStarted), 0);

    UIController::Instance()->OnWin_BtnClick();
    ASSERT_TRUE(RunUntil(e, [&] { return e.activeScene()->name() == "Level 2"; }, 5));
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

/*
 * Runs whole races on a Game, a UIController and three cars, then checks saved preferences,
 * analytics events and the controller's car lists. Saved values that matter to a test are written
 * before BuildLevel, because the Game takes its level and any unfinished race from them as it
 * comes up. Control then goes from the start button through Car::Finish to a win that lands some
 * frames later, so tests run frames before they read coins or the next level. Preferences, events
 * and the first-launch mark are static and outlive the fixture.
 */
#include "game/race/game.h"

#include <gtest/gtest.h>

#include "engine/base/prefs.h"
#include "game/car/car.h"
#include "game/car/player_car_control.h"
#include "game/core/key_save.h"
#include "game/core/level_loader.h"
#include "game/tricks/car_trick_manager.h"
#include "game/ui/ui_controller.h"
#include "sdk/analytics/analytics_sdk.h"

namespace {

// A level scene built in code: a Game, a screen flow and three cars.
class GameTest : public ::testing::Test {
  protected:
    // Clears the static state an earlier test left; without the first-launch reset, only the first
    // Game of the whole run could report a closed race.
    void SetUp() override {
        engine::Prefs::Close();
        sdk::AnalyticsSdk::ClearRecent();
        Game::ResetFirstLaunch();
    }
    void TearDown() override { engine::Prefs::Close(); }

    void BuildLevel() {
        game = GameObject::Create("Game")->AddComponent<Game>();
        ui = GameObject::Create("Canvas")->AddComponent<UIController>();
        player = MakeCar("Player", true);
        bot1 = MakeCar("Bot 1", false);
        bot2 = MakeCar("Bot 2", false);
        e.RunFrame();  // cars register in Start
    }
    // Only the player's car sets `tricks`, so bots made before or after it leave that pointer
    // alone. A frame must follow before the new car counts as registered.
    Car* MakeCar(const char* name, bool isPlayer) {
        GameObject* o = GameObject::Create(name);
        Car* c = o->AddComponent<Car>();
        if (isPlayer) {
            o->AddComponent<PlayerCarControl>();
            tricks = o->AddComponent<CarTrickManager>();
        }
        return c;
    }
    // A missing event fails the test here, while a missing parameter only returns -999 and leaves
    // the failure to the caller's comparison. A parameter that is not an int64 makes std::get
    // throw.
    std::int64_t Param(const std::string& event, const std::string& name) {
        auto ev = sdk::AnalyticsSdk::Last(event);
        EXPECT_TRUE(ev.has_value()) << event;
        if (!ev) return -999;
        auto* v = ev->Find(name);
        return v ? std::get<std::int64_t>(*v) : -999;
    }

    engine::Engine e;
    Game* game = nullptr;
    UIController* ui = nullptr;
    Car *player = nullptr, *bot1 = nullptr, *bot2 = nullptr;
    CarTrickManager* tricks = nullptr;
};

TEST_F(GameTest, BotFirstPutsPlayerSecondAndTheDelayedWinPaysOnce) {
    // The save holds the last level won, so 4 means the race is on level 5.
    KeySave::SetInt(KeySave::level, 4);
    KeySave::SetCoins(100);
    BuildLevel();
    EXPECT_EQ(game->Level(), 5);
    EXPECT_EQ(game->NotFinishedCars().size(), 3u);
    ui->OnStart_BtnClick();
    EXPECT_TRUE(player->IsStarted());
    EXPECT_EQ(KeySave::GetInt(KeySave::levelStarted), 1);
    EXPECT_EQ(Param("level_start", "level_count"), 1);

    tricks->Drift().OnDeactivate.Raise(1234.9f);  // a drift banks, cut to 1234 points
    // The event carries whole seconds: 10.4 is reported as 10.
    e.RunSeconds(10.4);
    bot1->Finish();
    player->Finish();
    player->Finish();                                      // the finish trigger again: nothing more
    EXPECT_EQ(KeySave::GetInt(KeySave::levelStarted), 0);  // at once
    EXPECT_FALSE(ui->IsWinPanelShown());                   // the win waits a few frames
    e.RunFrames(10);
    EXPECT_TRUE(ui->IsWinPanelShown());
    EXPECT_EQ(game->PlayerPlace(), 2);
    EXPECT_EQ(game->PlayerTrickCoins(), 123);
    EXPECT_EQ(KeySave::Coins(), 223);
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 5);
    EXPECT_EQ(Param("level_finish", "place"), 2);
    EXPECT_EQ(Param("level_finish", "score"), 1234);
    EXPECT_EQ(Param("level_finish", "time"), 10);
    EXPECT_EQ(game->FinishedCars().size(), 2u);
    EXPECT_EQ(game->NotFinishedCars(), std::vector<Car*>{bot2});
    // More frames give a second payout the chance to show: 1234 points pay 123 coins, so 100
    // becomes 223, and paying twice would give 346.
    e.RunFrames(30);
    EXPECT_EQ(KeySave::Coins(), 223);  // paid once
}

TEST_F(GameTest, ClosedDuringRaceIsReportedOnFirstLaunchOnly) {
    // A flag still at 1 when a level comes up means the last race never reached its finish.
    KeySave::SetInt(KeySave::levelStarted, 1);
    BuildLevel();
    auto closed = sdk::AnalyticsSdk::Last("level_finish");
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(std::get<std::string>(*closed->Find("result")), "game_closed");
    EXPECT_EQ(KeySave::GetInt(KeySave::levelStarted), 0);
    sdk::AnalyticsSdk::ClearRecent();
    KeySave::SetInt(KeySave::levelStarted, 1);
    GameObject::Create("Game 2")->AddComponent<Game>();  // a later level in the same run
    EXPECT_FALSE(sdk::AnalyticsSdk::Last("level_finish").has_value());
}

TEST_F(GameTest, TheRaceLevelIsTheOneTheControllerWokeOnThroughTheWinAndNoneAfterIt) {
    KeySave::SetInt(KeySave::level, 2);
    BuildLevel();
    EXPECT_EQ(LevelLoader::RaceLevel(), 3);
    ui->OnStart_BtnClick();
    player->Finish();
    e.RunFrames(10);
    // Were the race level worked out from the save again, it would now be 4.
    ASSERT_EQ(KeySave::GetInt(KeySave::level), 3);  // the win saved the next level
    EXPECT_EQ(LevelLoader::RaceLevel(), 3);
    engine::DestroyImmediate(&game->gameObject());
    EXPECT_EQ(LevelLoader::RaceLevel(), 0);
}

TEST_F(GameTest, OnlyTheSceneControllerCountsTheCars) {
    BuildLevel();
    // The newest Game takes over registration, so the late car joins its list and the first three
    // stay where they were.
    Game* second = GameObject::Create("Game 2")->AddComponent<Game>();
    Car* late = MakeCar("Late Bot", false);
    e.RunFrame();
    EXPECT_EQ(second->NotFinishedCars(), std::vector<Car*>{late});
    EXPECT_EQ(game->NotFinishedCars().size(), 3u);
    engine::DestroyImmediate(&second->gameObject());
    late->Finish();  // nobody is left to hear it
    EXPECT_EQ(game->FinishedCars().size(), 0u);
}

// A win at the edges of the saved numbers: the balance stays within 0 and the largest
// int, the level never wraps to a negative one that the next start cannot load.
TEST_F(GameTest, AWinAtTheEdgesOfTheSavedNumbersNeitherWrapsNorTakesCoinsAway) {
    // Each win pays 123 coins. 2147483640 + 123 would overflow and stops at 2147483647; -50 counts
    // as 0 and ends at 123. The top level is saved as 2147483646, so that adding one at the next
    // start still fits an int.
    struct Case {
        int coins, level;
        int coinsAfter, shownLevel, levelAfter;
    } cases[] = {
        {2147483640, 4, 2147483647, 5, 5},
        {100, 2147483647, 223, 2147483647, 2147483646},
        {-50, 0, 123, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        engine::Prefs::Close();
        // Raw keys put the out-of-range numbers straight into the preferences.
        engine::Prefs::SetInt("coins", c.coins);
        engine::Prefs::SetInt("level", c.level);
        BuildLevel();
        EXPECT_EQ(game->Level(), c.shownLevel);
        ui->OnStart_BtnClick();
        tricks->Drift().OnDeactivate.Raise(1234.0f);
        player->Finish();
        e.RunFrames(10);
        EXPECT_EQ(engine::Prefs::GetInt("coins"), c.coinsAfter);
        EXPECT_EQ(engine::Prefs::GetInt("level"), c.levelAfter);
        for (GameObject* o : {&game->gameObject(), &ui->gameObject(), &player->gameObject(),
                              &bot1->gameObject(), &bot2->gameObject()})
            engine::Destroy(o);
        // Destroy takes effect with a frame, so this one clears the old controller and cars before
        // the next row builds its own.
        e.RunFrame();
    }
}

TEST_F(GameTest, NoFinishedPlayerMeansPlaceMinusOne) {
    BuildLevel();
    // A finished bot must not be taken for the player.
    bot1->Finish();
    EXPECT_EQ(game->PlayerPlace(), -1);
}

}  // namespace

// Levels 1 to 6 played by the autopilot through the screens, garage included: from the
// second level on the garage opens over the menu, the finger buys and merges cars with
// taps and drags, every coin purchase costs its price, the saved board is the board,
// and the race car of the next level wears the new top model at its saved upgrade
// level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/garage_reporter.h"
#include "engine/base/prefs.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/car/joystick.h"
#include "game/car/player_car_control.h"
#include "game/core/key_save.h"
#include "game/game_session.h"
#include "game/garage/car_skin.h"
#include "game/garage/car_specifications.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "game/race/game.h"
#include "game/ui/ui_controller.h"
#include "support/headless_options.h"

namespace {

std::string BoardText() {
    std::string out;
    for (int level : CarsMergeManager::Instance()->FieldData())
        out += (out.empty() ? "" : ",") + std::to_string(level);
    return out;
}

float ExpectedTorque(int skinId) {
    const float v = std::clamp(CarSpecifications::GetCarPowerValue(skinId), 0.0f, 1.0f);
    return (6.0f + 14.0f * v) * 1000.0f;
}

TEST(GarageSpine, TheAutopilotBuysAndMergesThroughTheScreensAndRacesTheNewCar) {
    Game::ResetFirstLaunch();
    GameSession session(test_support::HeadlessOptions(5));
    // Model 1, the first one a merge makes, was upgraded earlier.
    KeySave::SetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, 1), 3);
    session.Start();
    auto& e = session.engine();
    // The collection would spend the coins this test follows on the board.
    Autopilot::Options options;
    options.collection = false;
    Autopilot pilot(options);
    std::vector<std::string> lines;
    GarageReporter reporter([&](const std::string& line) { lines.push_back(line); });

    // Every coin change in the garage is a purchase at the price the board asks.
    int balance = KeySave::Coins();
    int coinPurchases = 0;
    bool pricesMatch = true;
    KeySave::OnChangeCoins.Add(
        [&](int coins) {
            UIController* ui = UIController::Instance();
            if (ui && ui->IsGarageOpen() && coins < balance) {
                ++coinPurchases;
                if (balance - coins != CarsMergeManager::Instance()->CarPrice())
                    pricesMatch = false;
            }
            balance = coins;
        },
        &pilot);
    int buys = 0, merges = 0;
    CarsMergeManager::OnCarBuyed.Add([&](bool) { ++buys; }, &pilot);
    CarsMergeManager::OnCarsMerge.Add([&] { ++merges; }, &pilot);

    bool garageOnLevel1 = false, garageSeenOnLevel2 = false, boardSaved = true;
    std::uint64_t checkedGame = 0;
    int racesChecked = 0;
    std::map<int, float> widestSteer;  // per level: the stick's axis, moved only by the thumb
    const double end = e.time().time + 900;
    while (KeySave::GetInt(KeySave::level) < 6 || !UIController::Instance() ||
           !UIController::Instance()->IsWinPanelShown()) {
        ASSERT_LT(e.time().time, end) << "six levels take too long";
        e.RunFrame();
        pilot.Tick();
        reporter.Tick();
        Game* game = Game::Instance();
        UIController* ui = UIController::Instance();
        if (!game || !ui) continue;
        if (ui->IsGarageOpen()) {
            if (game->Level() == 1) garageOnLevel1 = true;
            if (game->Level() == 2) garageSeenOnLevel2 = true;
            if (engine::Prefs::GetString(KeySave::carsMergeData) != BoardText()) boardSaved = false;
        }
        // Once a race is under way its car wears the saved model at that model's power.
        auto* player = PlayerCarControl::Instance();
        if (player && player->GetCar() && player->GetCar()->IsStarted() &&
            !player->GetCar()->IsFinished()) {
            float& widest = widestSteer[game->Level()];
            widest = std::max(widest, std::abs(GameCore::Joystick::AxisX()));
        }
        if (player && player->GetCar() && player->GetCar()->IsStarted() &&
            checkedGame != game->InstanceId()) {
            checkedGame = game->InstanceId();
            const int selected = KeySave::GetInt(KeySave::selectedSkinId);
            auto* skin = player->gameObject().GetComponentsInChildren<CarSkin>().back();
            EXPECT_EQ(skin->Id(), selected) << "level " << game->Level();
            EXPECT_FLOAT_EQ(player->gameObject().GetComponent<CarController>()->Torque(),
                            ExpectedTorque(selected))
                << "level " << game->Level();
            if (CarsMergeManager* board = CarsMergeManager::Instance()) {
                EXPECT_EQ(selected, board->HighestLevel() % 20);
            }
            ++racesChecked;
        }
    }
    KeySave::OnChangeCoins.RemoveOwner(&pilot);
    CarsMergeManager::OnCarBuyed.RemoveOwner(&pilot);
    CarsMergeManager::OnCarsMerge.RemoveOwner(&pilot);

    // The garage hides the stick as a level opens; the thumb must still find it for the race.
    for (int level = 1; level <= 6; ++level)
        EXPECT_GT(widestSteer[level], 0.05f) << "the autopilot did not steer on level " << level;
    EXPECT_FALSE(garageOnLevel1);
    EXPECT_TRUE(garageSeenOnLevel2);
    EXPECT_EQ(racesChecked, 6);
    EXPECT_GE(buys, 2) << "the lesson's free car and at least one bought with coins";
    EXPECT_GE(coinPurchases, 1);
    EXPECT_TRUE(pricesMatch);
    EXPECT_GE(merges, 1);
    EXPECT_TRUE(boardSaved);
    EXPECT_GE(pilot.garage().drags(), merges) << "every merge was a drag on the screen";
    EXPECT_GT(pilot.garage().taps(), 0);
    EXPECT_GE(KeySave::GetInt(KeySave::selectedSkinId), 1) << "a merge made a better race car";
    ASSERT_EQ(lines.size(), 5u) << "one line per garage visit, levels 2 to 6";
    // The first visit: the lesson's free car, its merge, and whatever the coins buy.
    int level = 0, bought = 0, merged = 0, top = 0, coins = -1;
    ASSERT_EQ(std::sscanf(lines[0].c_str(), "garage level=%d bought=%d merged=%d top=%d coins=%d",
                          &level, &bought, &merged, &top, &coins),
              5)
        << lines[0];
    EXPECT_EQ(level, 2);
    EXPECT_GE(bought, 1);
    EXPECT_GE(merged, 1);
    EXPECT_GE(top, 1);
    EXPECT_GE(coins, 0);
}

}  // namespace

/*
 * Polls the current Game and UIController each frame and does nothing until both exist. Starting
 * and reporting each compare the game's instance id with the last one handled, so a win panel that
 * stays up for many frames gives one line and one win, and a new Game instance arms both again.
 */
#include "app/race_reporter.h"

#include "game/car/player_car_control.h"
#include "game/core/key_save.h"
#include "game/garage/merge/merge_panel.h"
#include "game/race/game.h"
#include "game/tricks/car_trick_manager.h"
#include "game/ui/ui_controller.h"

void RaceReporter::Tick(bool pressButtons) {
    Game* game = Game::Instance();
    UIController* ui = UIController::Instance();
    if (!game || !ui) return;
    // Nobody at the controls leaves the garage at once.
    if (pressButtons && ui->IsGarageOpen()) {
        // A garage without its merge panel is left as it is, and the next Tick tries again.
        if (auto* garage = ui->MergePanel()) garage->OnRace_BtnClick();
        return;
    }
    if (pressButtons && _startedGame != game->InstanceId()) {
        _startedGame = game->InstanceId();
        ui->OnStart_BtnClick();
    }
    if (ui->IsWinPanelShown() && _reportedGame != game->InstanceId()) {
        _reportedGame = game->InstanceId();
        ++_wins;
        int score = 0;
        if (auto* p = PlayerCarControl::Instance())
            if (auto* t = p->gameObject().GetComponent<CarTrickManager>()) score = t->TotalScore();
        _print("race level=" + std::to_string(game->Level()) + " place=" +
               std::to_string(game->PlayerPlace()) + " time=" + std::to_string(game->LevelTime()) +
               " score=" + std::to_string(score) + " coins=" + std::to_string(KeySave::Coins()));
        if (pressButtons) ui->OnWin_BtnClick();
    }
}

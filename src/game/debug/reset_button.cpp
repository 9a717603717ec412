/*
 * Makes the button on its own object restart the active scene, and reports the attempt with its
 * time and progress.
 */
#include "game/debug/reset_button.h"

#include "engine/base/numbers.h"
#include "game/core/level_loader.h"
#include "game/race/game.h"
#include "game/services/analytics.h"
#include "game/ui/button_click.h"
#include "game/ui/level_progress.h"

SM_DEFINE_COMPONENT(ResetButton) {}

int ResetButton::ReportedProgress(float progress) {
    // Rounds rather than cuts: 0.29f is slightly below 0.29, so a plain cast would report 28, not
    // 29.
    return engine::RoundToInt(static_cast<double>(progress) * 100.0);
}

void ResetButton::Start() {
    _button = gameObject().GetComponent<engine::Button>();
    if (auto* b = _button.Get()) b->onClick.Add([this] { OnClick(); }, this);
}

void ResetButton::OnDestroy() {
    if (auto* b = _button.Get()) b->onClick.RemoveOwner(this);
}

void ResetButton::OnClick() {
    LevelLoader::LoadCurrentLevel();
    PlayButtonClick();
    const Game* game = Game::Instance();
    const LevelProgress* progress = LevelProgress::Instance();
    // Without a race or a progress display the report still goes out, with 0 for the missing
    // value.
    Analytics::LevelFinish(Analytics::LevelResult::restart, game ? game->LevelTime() : 0,
                           progress ? ReportedProgress(progress->Progress()) : 0, 0, 0);
}

#include "game/ui/ui_controller.h"

#include "game/core/delayed_call.h"
#include "game/core/game.h"
#include "game/core/level_loader.h"

SM_DEFINE_COMPONENT(UIController) {}

void UIController::Awake() { _instance = this; }

void UIController::OnStart_BtnClick() {
    if (auto* g = Game::Instance()) g->OnStartClick();
}

void UIController::ShowWinPanel() { _winShown = true; }

void UIController::OnWin_BtnClick() { LoadNextLevel(); }

void UIController::LoadNextLevel() {
    if (_leaving) return;
    _leaving = true;
    // The cover fades in first; the next scene loads 0.8 s later, on real time.
    DelayedCall(0.8f, [] { LevelLoader::LoadLevel(); }, true);
}

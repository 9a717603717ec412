/*
 * Forwards each press of the Button to UIController, looked up at click time, and registers under
 * this so that OnDestroy can remove the handler.
 */
#include "game/ui/win/win_continue_button.h"

#include "engine/ui/button.h"
#include "game/ui/ui_controller.h"

SM_DEFINE_COMPONENT(WinContinueButton) {}

void WinContinueButton::Awake() {
    _button = gameObject().GetComponent<engine::Button>();
    if (_button)
        _button->onClick.Add(
            [] {
                if (auto* ui = UIController::Instance()) ui->OnWin_BtnClick();
            },
            this);
}

void WinContinueButton::OnDestroy() {
    if (_button) _button->onClick.RemoveOwner(this);
}

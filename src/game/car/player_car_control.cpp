#include "game/car/player_car_control.h"

#include <algorithm>

#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/car/car_math.h"
#include "game/car/joystick.h"
#include "game/core/game.h"
#include "game/core/key_save.h"
#include "game/garage/car_skin.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/car_specifications.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "game/world/finish_effects.h"

SM_DEFINE_COMPONENT(PlayerCarControl) {}

void PlayerCarControl::Awake() {
    CarControl::Awake();
    _instance = this;
    // A new top car on the merge board is the car on the start line.
    CarsMergeManager::OnMainCarChanged.Add([this] { CarsMergeManager_OnMainCarChanged(); }, this);
}

void PlayerCarControl::OnDestroy() {
    CarsMergeManager::OnMainCarChanged.RemoveOwner(this);
    CarControl::OnDestroy();
}

float PlayerCarControl::Speed() const {
    CarController* controller = _controller.Get();
    return controller ? controller->CurrentSpeed() : 0.0f;
}

void PlayerCarControl::UpdateSkin() {
    // The old model goes at the end of the frame; the drive model takes the newest one.
    for (CarSkin* old : gameObject().GetComponentsInChildren<CarSkin>())
        engine::Destroy(&old->gameObject());
    if (auto* skins = gameObject().GetComponent<CarSkinManager>()) skins->SetPlayerSkin();
    if (CarController* controller = _controller.Get()) controller->SetSkin();
}

void PlayerCarControl::UpdateLevel() {
    CarController* controller = _controller.Get();
    if (!controller) return;
    controller->SetUpgradeValue(
        CarSpecifications::GetCarPowerValue(KeySave::GetInt(KeySave::selectedSkinId)));
}

void PlayerCarControl::FixedUpdate() {
    CarController* controller = _controller.Get();
    if (!controller) return;
    if (!_canControl) {
        controller->Move(0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    controller->Move(CalculateSteering(), 1.0f, GameCore::Joystick::AxisY(), 0.0f);
}

float PlayerCarControl::CalculateSteering() {
    if (!GameCore::Joystick::Touched()) {
        _touched = false;
        return 0.0f;
    }
    const float heading = car_math::SignedYaw(transform().eulerAngles().y);
    if (!_touched) {
        _touched = true;
        _startTouchAngle = heading;
    }
    const float maxAngle = _controller ? _controller->MaxBodyAngle() : 75.0f;
    const float target =
        std::clamp(maxAngle * GameCore::Joystick::AxisX() + _startTouchAngle, -maxAngle, maxAngle);
    float error = target - heading;
    // Upside down the wheels steer the other way round.
    if (transform().up().y < 0.0f) error = -error;
    return std::clamp(error / 10.0f, -1.0f, 1.0f);
}

void PlayerCarControl::Car_OnFinish() {
    CarControl::Car_OnFinish();
    if (Game* game = Game::Instance()) game->OnPlayerFinish();
    FinishEffects::ShowEffects(transform().position());
}

#include "game/car/player_car_control.h"

#include <algorithm>

#include "engine/input/input.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/car/car_math.h"
#include "game/car/joystick.h"
#include "game/core/key_save.h"
#include "game/garage/car_skin.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/car_specifications.h"
#include "game/garage/collection/collection_panel.h"
#include "game/garage/merge/cars_merge_manager.h"

SM_DEFINE_COMPONENT(PlayerCarControl) {}

void PlayerCarControl::Awake() {
    CarControl::Awake();
    _instance = this;
    // The car on the start line follows the garage: a new top car on the merge board, a
    // newly selected model in the collection, and the power of an upgrade, are in place
    // for the race that starts from this menu.
    CarsMergeManager::OnMainCarChanged.Add([this] { CarsMergeManager_OnMainCarChanged(); }, this);
    CollectionPanel::OnPlayerSkinChange.Add([this] { UpdateSkin(); }, this);
    CollectionPanel::OnPlayerLevelChange.Add([this] { UpdateLevel(); }, this);
}

void PlayerCarControl::OnDestroy() {
    CarsMergeManager::OnMainCarChanged.RemoveOwner(this);
    CollectionPanel::OnPlayerSkinChange.RemoveOwner(this);
    CollectionPanel::OnPlayerLevelChange.RemoveOwner(this);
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
    // The new model has to be in place before SetSkin runs, because the old one still exists until
    // the frame ends.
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
    if (!_controller) return;
    if (!_canControl) {
        Drive(CarInput::Stopped());
        return;
    }
    Drive(CarInput::Racing(CalculateSteering()));
}

PlayerCarControl::Deflection PlayerCarControl::ReadDeflection() {
    // A finger on the stick wins over the keys and the pad.
    if (GameCore::Joystick::Touched()) return {SteerSource::Stick, GameCore::Joystick::AxisX()};
    if (engine::Input::SteerActive()) return {SteerSource::KeysOrPad, engine::Input::SteerAxis().x};
    return {SteerSource::None, 0.0f};
}

float PlayerCarControl::CalculateSteering() {
    const Deflection deflection = ReadDeflection();
    if (deflection.source == SteerSource::None) {
        _touched = false;
        _touchSource = SteerSource::None;
        return 0.0f;
    }
    const float heading = car_math::SignedYaw(transform().eulerAngles().y);
    // Keys or the pad taking over from a finger (or the other way) is a new touch: the
    // heading they aim from is the car's heading now.
    if (!_touched || deflection.source != _touchSource) {
        _touched = true;
        _touchSource = deflection.source;
        _startTouchAngle = heading;
    }
    const float maxAngle = _controller ? _controller->MaxBodyAngle() : 75.0f;
    const float target =
        std::clamp(maxAngle * deflection.x + _startTouchAngle, -maxAngle, maxAngle);
    float error = target - heading;
    // Upside down the wheels steer the other way round.
    if (transform().up().y < 0.0f) error = -error;
    return std::clamp(error / 10.0f, -1.0f, 1.0f);
}

void PlayerCarControl::Car_OnFinish() {
    CarControl::Car_OnFinish();
    OnPlayerFinish.Raise();
}

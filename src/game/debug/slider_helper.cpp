/*
 * Ties UI sliders to tuning values through one shared flow. Start hooks the slider and sets its
 * range and position; a reported change then goes through OnChange, which calls the subclass's
 * SetValue and shows what Value reads back. Four subclasses write static CarController defaults,
 * while SliderLevel drives the live car and camera.
 */
#include "game/debug/slider_helper.h"

#include "engine/base/numbers.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/car/player_car_control.h"
#include "game/world/player_cam.h"

SM_DEFINE_COMPONENT(SliderHelper) {
    f("_text", &SliderHelper::_text);
    f("_minValue", &SliderHelper::_minValue);
    f("_maxValue", &SliderHelper::_maxValue);
}
SM_DEFINE_COMPONENT(SliderAcceleration) {}
SM_DEFINE_COMPONENT(SliderInertia) {}
SM_DEFINE_COMPONENT(SliderMaxSpeed) {}
SM_DEFINE_COMPONENT(SliderRotatePower) {}
SM_DEFINE_COMPONENT(SliderLevel) {}
SM_DEFINE_COMPONENT(SliderAirHorizontalForce) {}
SM_DEFINE_COMPONENT(SliderFov) {}
SM_DEFINE_COMPONENT(SliderMaxSteeringAngle) {}
SM_DEFINE_COMPONENT(SliderTorque) {}

std::string SliderHelper::Shown(float value) { return engine::FormatNumber(value, "0.##"); }

void SliderHelper::Start() {
    _slider = gameObject().GetComponent<engine::Slider>();
    engine::Slider* s = _slider.Get();
    if (!s) {
        Log::Warning("SliderHelper on \"" + gameObject().name + "\": no slider");
        return;
    }
    // Subscribed before the range and value are set, so a clamped start value reaches OnChange:
    // with a range of 0..20 and a default of 30, the slider reports 20 and the default becomes 20
    // too.
    s->onValueChanged.Add([this](float v) { OnChange(v); }, this);
    s->minValue = _minValue;
    s->maxValue = _maxValue;
    s->SetValue(Value());
    // The slider may already stand on that value and report nothing: show it anyway.
    if (auto* text = _text.Get()) text->SetText(Shown(Value()));
}

void SliderHelper::OnDestroy() {
    // The handler holds a bare this, so it has to go before this component does; the slider may
    // live longer.
    if (auto* s = _slider.Get()) s->onValueChanged.RemoveOwner(this);
}

void SliderHelper::OnChange(float value) {
    SetValue(value);
    if (auto* text = _text.Get()) text->SetText(Shown(Value()));
}

// These defaults are static, so a tuned value outlasts the panel and the scene. Torque is tuned
// here; SliderTorque writes nothing.
float SliderAcceleration::Value() { return CarController::DefaultTorque; }
void SliderAcceleration::SetValue(float value) { CarController::DefaultTorque = value; }
float SliderInertia::Value() { return CarController::DefaultInertiaPower; }
void SliderInertia::SetValue(float value) { CarController::DefaultInertiaPower = value; }
float SliderMaxSpeed::Value() { return CarController::DefaultMaxSpeed; }
void SliderMaxSpeed::SetValue(float value) { CarController::DefaultMaxSpeed = value; }
float SliderRotatePower::Value() { return CarController::DefaultBodySteeringPower; }
void SliderRotatePower::SetValue(float value) { CarController::DefaultBodySteeringPower = value; }

float SliderLevel::Value() {
    engine::Slider* s = slider();
    return s ? s->value() / Steps : 0.0f;
}

void SliderLevel::SetValue(float value) {
    // Position 7 is the full upgrade 1, position 3 about 0.43.
    const float upgrade = value / Steps;
    if (PlayerCarControl* player = PlayerCarControl::Instance())
        if (Car* car = player->GetCar())
            if (CarController* controller = car->Controller()) controller->SetUpgradeValue(upgrade);
    // The camera follows the level even when no player car is found above.
    if (auto* cam = engine::Engine::Current().FindObjectOfType<PlayerCam>())
        cam->SetFovScale(upgrade);
}

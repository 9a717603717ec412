/*
 * Turns collision events from the player's car into a short routine that rocks the rig's first
 * child about its x axis. Each hit becomes a power from 0 to 1; Shake decides whether it replaces
 * the running shake, and LandingShakeAnim plays it frame by frame. Settle ends a shake by
 * levelling the child and clearing the power, so the next hit of any strength is accepted.
 */
#include "game/world/shake_cam.h"

#include "engine/base/maths.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/car/player_car_control.h"
#include "game/world/float_curve.h"
#include "game/world/player_cam_math.h"

namespace pcm = player_cam_math;

SM_DEFINE_COMPONENT(ShakeCam) {
    f("_intensity", &ShakeCam::_intensity);
    f("_time", &ShakeCam::_time);
    f("_shakeCurve", &ShakeCam::_shakeCurve);
}

void ShakeCam::Start() {
    _shakeObject.Reset(transform().childCount() > 0 ? transform().GetChild(0) : nullptr);
    PlayerCarControl* driver = PlayerCarControl::Instance();
    _car.Reset(driver ? driver->GetCar() : nullptr);
    if (Car* car = _car.Get()) {
        car->OnCarCollision.Add([this](float m) { Car_OnCarCollision(m); }, this);
        car->OnWheelCollision.Add([this](float m) { Car_OnCarCollision(m); }, this);
    }
}

void ShakeCam::OnDisable() {
    // The engine stops the routine with the component; without this the tilt would
    // stay and the stale power would swallow every weaker shake afterwards.
    if (_shakingAnim) Settle();
}

void ShakeCam::OnDestroy() {
    if (Car* car = _car.Get()) {
        car->OnCarCollision.RemoveOwner(this);
        car->OnWheelCollision.RemoveOwner(this);
    }
}

void ShakeCam::Car_OnCarCollision(float magnitude) {
    // Metres per second to km/h, the unit of the reference speed: 10 becomes 36.
    const float kmh = magnitude * 3.6f;
    Shake(pcm::Clamp01(pcm::SpeedRatio(kmh, CarController::DefaultMaxSpeed)));
}

void ShakeCam::Shake(float scale) {
    // An equal hit restarts the shake; only a weaker one is dropped.
    if (scale < _curShakePower) return;
    if (!isActiveAndEnabled()) return;
    // Set only after both checks, since a power stored without a running routine would never be
    // cleared.
    _curShakePower = scale;
    // The tilt stays where it was until the new shake sets it.
    StopAllRoutines();
    _shakingAnim = true;
    StartRoutine(LandingShakeAnim(scale));
}

Routine ShakeCam::LandingShakeAnim(float scale) {
    const float a = glm::radians(scale * DegreesPerPower * _intensity);
    const glm::vec3 axis(1.0f, 0.0f, 0.0f);
    const glm::quat minRotation = glm::angleAxis(-a, axis);
    const glm::quat maxRotation = glm::angleAxis(a, axis);
    float t = 0.0f;
    while (t < 1.0f) {
        // With the default 0.2 s, a 0.05 s frame advances t by 0.25. A time of zero or less goes
        // straight to the curve's end.
        t = _time > 0.0f ? pcm::Clamp01(t + Time::unscaledDeltaTime() / _time) : 1.0f;
        // Maps curve values -0.5 to 1.5 onto 0 to 1: 0.5 gives 0.5, halfway between the two tilts,
        // which is level. The clamp keeps lerp inside its valid range.
        const float k = pcm::Clamp01((FloatCurve::Evaluate(_shakeCurve, t) + 0.5f) * 0.5f);
        if (Transform* shaken = _shakeObject.Get())
            shaken->SetLocalRotation(glm::normalize(glm::lerp(minRotation, maxRotation, k)));
        co_await engine::NextFrame{};
    }
    Settle();
}

void ShakeCam::Settle() {
    if (Transform* shaken = _shakeObject.Get()) shaken->SetLocalRotation(glm::quat(1, 0, 0, 0));
    _curShakePower = 0.0f;
    _shakingAnim = false;
}

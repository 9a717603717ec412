/*
 * Each physics step applies any fading bump, then turns the bearing to a target point into a
 * steering value for Drive. Passing the target makes ChooseNextTarget step to the next waypoint,
 * and running out of waypoints clears _canControl, which nothing here sets again. A reset of the
 * car re-enters the same chain from the checkpoint it was given.
 */
#include "game/car/bot_car_control.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/tween/ease.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/car/car_math.h"
#include "game/car/waypoints.h"
#include "game/garage/car_skin_manager.h"

SM_DEFINE_COMPONENT(BotCarControl) {}

void BotCarControl::Awake() {
    CarControl::Awake();
    if (Car* car = _car.Get())
        car->OnResetOnTrack.Add(
            [this](Navigation::Point* checkpoint) { Car_OnResetOnTrack(checkpoint); }, this);
}

void BotCarControl::OnDestroy() {
    if (Car* car = _car.Get()) car->OnResetOnTrack.RemoveOwner(this);
    CarControl::OnDestroy();
}

void BotCarControl::UpdateSkin() {
    if (auto* skins = gameObject().GetComponent<CarSkinManager>()) skins->SetBotRandomSkin();
    if (CarController* controller = _controller.Get()) controller->SetSkin();
}

void BotCarControl::UpdateLevel() {
    if (CarController* controller = _controller.Get()) controller->SetUpgradeValue(0.0f);
}

void BotCarControl::Start() {
    const glm::vec3 position = transform().position();
    if (Navigation::Waypoints* waypoints = Navigation::Waypoints::Instance())
        _curPoint.Reset(waypoints->GetStartPoint());
    // With no waypoint the target is the bot's own position, so the first controlled step already
    // counts it as passed, finds no next point and stops the bot.
    _targetPosition = _curPoint ? _curPoint->GetRandomPosition(position) : position;
    if (CarController* controller = _controller.Get()) {
        const float pull = engine::Random::Range(0.05f, 0.15f);
        const float cap = engine::Random::Range(0.05f, 0.15f);
        // Scales the current values, so a second run would compound: with pull 0.1 a torque of 500
        // becomes 550.
        controller->SetTorque(controller->Torque() * (1.0f + pull));
        controller->SetMaxSpeed(controller->MaxSpeed() * (1.0f - cap));
    }
}

void BotCarControl::FixedUpdate() {
    // Runs before the early returns, so a stopped bot can still be shoved.
    ApplyPush();
    if (!_controller) return;
    if (!_canControl) {
        Drive(CarInput::Stopped());
        return;
    }
    Drive(CarInput::Racing(CalculateSteering()));
    // Progress is measured on world z alone: a target at z 100 counts as passed beyond 97.5,
    // however far off sideways.
    if (transform().position().z > _targetPosition.z - 2.5f) ChooseNextTarget();
}

float BotCarControl::CalculateSteering() const {
    glm::vec3 forward = transform().forward();
    forward.y = 0.0f;
    glm::vec3 toTarget = _targetPosition - transform().position();
    toTarget.y = 0.0f;
    // Both vectors are flattened first, so slopes don't affect the angle; 7.5 degrees off gives
    // 0.5.
    const float angle =
        car_math::SignedAngle(car_math::NormalizedOrZero(forward),
                              car_math::NormalizedOrZero(toTarget), glm::vec3(0.0f, 1.0f, 0.0f));
    return angle / 15.0f;
}

void BotCarControl::ChooseNextTarget() {
    const glm::vec3 position = transform().position();
    Navigation::Point* next = _curPoint ? _curPoint->GetClosestNextPoint(position) : nullptr;
    _curPoint.Reset(next);
    if (!next) {
        // The end of the graph: the bot brakes for the rest of the race.
        _canControl = false;
        return;
    }
    _targetPosition = next->GetRandomPosition(position);
}

void BotCarControl::Car_OnResetOnTrack(Navigation::Point* checkpoint) {
    // The car now stands at this checkpoint, so the bot aims for the one after it; a null
    // checkpoint stops it.
    _curPoint.Reset(checkpoint);
    ChooseNextTarget();
}

void BotCarControl::AddPushForce(const glm::vec3& force) {
    // A new bump replaces the running push and starts again from full strength.
    _pushForce = force;
    _pushElapsed = 0.0f;
}

void BotCarControl::ApplyPush() {
    if (_pushElapsed >= PushTime) return;
    // Clamping makes the last step land exactly on progress 1, where the push has faded out.
    _pushElapsed = std::min(PushTime, _pushElapsed + Time::fixedDeltaTime());
    const float v = 1.0f - engine::EaseValue(engine::DefaultEase, _pushElapsed / PushTime);
    Car* car = _car.Get();
    if (engine::Rigidbody* rb = car ? car->Rigidbody() : nullptr) rb->AddForce(_pushForce * v);
}

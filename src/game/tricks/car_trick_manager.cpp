/*
 * Listens to the car and its controller and turns their reports into score. Skids and take-offs
 * start the two long tricks, which Update advances and which hand back their score through
 * OnDeactivate; collisions and springboards add fixed points at once through AddSimpleTrick. Both
 * routes end in _totalScore and raise OnTotalScoreChange, and the finish closes both to new
 * tricks.
 */
#include "game/tricks/car_trick_manager.h"

#include <cmath>
#include <limits>

#include "game/car/car.h"
#include "game/car/car_controller.h"

SM_DEFINE_COMPONENT(CarTrickManager) {}

namespace {

// Trick points bank as whole points, cut toward zero (249.7 banks 249). A score
// outside the int range saturates instead of wrapping into a bogus total.
int TruncateScore(float score) {
    // NaN would pass both range checks below and reach the cast, which is undefined for it.
    if (std::isnan(score)) return 0;
    const float truncated = std::trunc(score);
    // As a float the largest int rounds up to 2147483648, one too many for an int, so the test
    // must include equality.
    if (truncated >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (truncated <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(truncated);
}

}  // namespace

void CarTrickManager::Awake() {
    _car.Reset(gameObject().GetComponent<Car>());
    _carController.Reset(gameObject().GetComponent<CarController>());
    if (Car* car = _car.Get()) {
        car->OnOtherCarCollision.Add([this](glm::vec3 point) { Car_OnOtherCarCollision(point); },
                                     this);
        car->OnDropInWorldBounds.Add([this] { Car_OnDropInWorldBounds(); }, this);
        car->OnSpringboardTrigger.Add([this] { Car_OnSpringboardTrigger(); }, this);
    }
    if (CarController* controller = _carController.Get()) {
        controller->OnGroundedStateChange.Add(
            [this](bool grounded) { CarController_OnGroundedStateChange(grounded); }, this);
        controller->OnSkiddingStateChange.Add(
            [this](bool skidding) { CarController_OnSkiddingStateChange(skidding); }, this);
    }
    if (Car* car = _car.Get()) car->OnFinish.Add([this] { Car_OnFinish(); }, this);
    // Both tricks are members and end with this object, so OnDestroy need not unhook these two.
    _drift.OnDeactivate.Add([this](float score) { LongTrick_OnDeactivate(score); }, this);
    _onAir.OnDeactivate.Add([this](float score) { LongTrick_OnDeactivate(score); }, this);
}

void CarTrickManager::OnDestroy() {
    if (Car* car = _car.Get()) {
        car->OnOtherCarCollision.RemoveOwner(this);
        car->OnDropInWorldBounds.RemoveOwner(this);
        car->OnSpringboardTrigger.RemoveOwner(this);
        car->OnFinish.RemoveOwner(this);
    }
    if (CarController* controller = _carController.Get()) {
        controller->OnGroundedStateChange.RemoveOwner(this);
        controller->OnSkiddingStateChange.RemoveOwner(this);
    }
}

void CarTrickManager::Update() {
    _drift.Update();
    _onAir.Update();
}

void CarTrickManager::CarController_OnSkiddingStateChange(bool skidding) {
    if (skidding) {
        if (_canStartTricks) _drift.Start(DriftStartDelay);
    } else {
        // A 2 second drift scores 50 + 2 * 100 = 250 and banks about 1.5 seconds after the skid
        // ends; a new skid before then carries on from 250.
        _drift.Stop(false, true);
    }
}

void CarTrickManager::CarController_OnGroundedStateChange(bool grounded) {
    if (!grounded) {
        // Landing within the delay cancels the pending start, so a short hop alone scores nothing.
        if (_canStartTricks) _onAir.Start(OnAirStartDelay);
    } else {
        _onAir.Stop(false, true);
    }
}

void CarTrickManager::Car_OnDropInWorldBounds() {
    // The car is being put back: whatever it was doing does not count, not even a
    // trick that had ended and was only waiting to bank.
    _drift.Stop(true, false);
    _onAir.Stop(true, false);
}

void CarTrickManager::Car_OnFinish() {
    _canStartTricks = false;
    // Bank the running tricks at once so the win, a few frames later, pays them.
    _drift.Stop(true, true);
    // For a running trick the zeroed timers still need two Update calls: the first hides it, the
    // second banks it.
    _onAir.Stop(true, true);
}

void CarTrickManager::LongTrick_OnDeactivate(float score) {
    // Each trick is cut on its own: two of 100.6 add 200, not 201. A lost trick arrives as 0 and
    // still raises the event.
    _totalScore += TruncateScore(score);
    OnTotalScoreChange.Raise(_totalScore);
}

void CarTrickManager::Car_OnOtherCarCollision(const glm::vec3& contactPoint) {
    AddSimpleTrick(SimpleTrickType::wreckage, contactPoint, _wreckage);
}

void CarTrickManager::Car_OnSpringboardTrigger() {
    const glm::vec3 above = transform().position() + glm::vec3(0.0f, SpringboardLabelHeight, 0.0f);
    AddSimpleTrick(SimpleTrickType::springboard, above, _springboard);
}

void CarTrickManager::AddSimpleTrick(SimpleTrickType type, const glm::vec3& position,
                                     const std::string& key) {
    if (!_canStartTricks) return;
    const auto it = _simpleTricks.find(key);
    if (it == _simpleTricks.end()) {
        Log::Warning("Unknown simple trick \"" + key + "\"");
        return;
    }
    // Raised before the total changes, so a listener reading TotalScore here sees the old sum.
    OnSimpleTrickAdd.Raise(type, position, it->second);
    _totalScore += it->second;
    OnTotalScoreChange.Raise(_totalScore);
}

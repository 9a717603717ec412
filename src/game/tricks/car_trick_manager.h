#pragma once
// The trick scoring of a race car: turns the drive model's drift and air reports and
// the car body's wrecks, springboard jumps, resets and finish into trick points and
// keeps the running total, which the race pays out in coins when the player wins.
// Drift and flying are timed tricks; wreckage and springboard are one-off tricks.
#include <map>
#include <string>

#include "engine/base/maths.h"
#include "game/core/engine_names.h"
#include "game/tricks/long_trick.h"

class Car;
class CarController;

class CarTrickManager : public Component {
    SM_COMPONENT(CarTrickManager, Component)
  public:
    enum class SimpleTrickType { wreckage = 0, springboard = 1 };

    static constexpr float LongTrickStartScore = 50.0f;
    // A drift counts at once; a jump only once the car has been in the air this long.
    static constexpr float DriftStartDelay = 0.0f;
    static constexpr float OnAirStartDelay = 0.5f;
    // How high above the car a springboard jump is shown.
    static constexpr float SpringboardLabelHeight = 2.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    int TotalScore() const { return _totalScore; }
    LongTrick& Drift() { return _drift; }
    LongTrick& OnAir() { return _onAir; }
    const LongTrick& Drift() const { return _drift; }
    const LongTrick& OnAir() const { return _onAir; }
    // False once the car has finished: no trick of any kind starts any more.
    bool CanStartTricks() const { return _canStartTricks; }

    // A one-off trick worth the points listed under `key` ("Wreckage", "Springboard"),
    // shown at `position`. An unknown key scores nothing.
    void AddSimpleTrick(SimpleTrickType type, const glm::vec3& position, const std::string& key);

    Event<int> OnTotalScoreChange;                            // the new total
    Event<SimpleTrickType, glm::vec3, int> OnSimpleTrickAdd;  // kind, where to show it, points

  private:
    void Car_OnOtherCarCollision(const glm::vec3& contactPoint);
    void Car_OnDropInWorldBounds();
    void Car_OnSpringboardTrigger();
    void CarController_OnGroundedStateChange(bool grounded);
    void CarController_OnSkiddingStateChange(bool skidding);
    void Car_OnFinish();
    void LongTrick_OnDeactivate(float score);

    // Keys of the one-off tricks and their points.
    static inline const std::string _wreckage = "Wreckage";
    static inline const std::string _springboard = "Springboard";
    static inline const std::map<std::string, int> _simpleTricks{{"Wreckage", 100},
                                                                 {"Springboard", 150}};

    Ref<Car> _car;
    Ref<CarController> _carController;
    bool _canStartTricks = true;
    int _totalScore = 0;
    LongTrick _drift{LongTrickStartScore};
    LongTrick _onAir{LongTrickStartScore};
};

#pragma once
// What every driver of a race car shares: it dresses the car and sets its power when the
// car is created, may drive only between the race start and the car's finish, and feeds
// the drive model once every physics step.
#include "game/car/car_control_identifier.h"
#include "game/car/car_input.h"
#include "game/core/engine_names.h"

class Car;
class CarController;

class CarControl : public Component {
    SM_COMPONENT(CarControl, Component)
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    CarControlIdentifier Identifier() const { return _identifier; }
    bool CanControl() const { return _canControl; }
    // What this driver told its car in the last physics step.
    const CarInput& Input() const { return _input; }

  protected:
    virtual void Car_OnFinish();
    // Creates the car's skin and hands its wheels to the drive model.
    virtual void UpdateSkin() = 0;
    // Sets the drive model's power for this driver.
    virtual void UpdateLevel() = 0;
    // Hands this step's input to the drive model.
    void Drive(const CarInput& input);

    CarControlIdentifier _identifier = CarControlIdentifier::Player;
    Ref<Car> _car;
    Ref<CarController> _controller;
    bool _canControl = false;
    CarInput _input;
};

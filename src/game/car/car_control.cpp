/*
 * Opens control on the race start event and closes it on the car's finish, while each step's input
 * is stored and then passed on to the drive model.
 */
#include "game/car/car_control.h"

#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/core/race_events.h"

SM_DEFINE_COMPONENT(CarControl) { f("_identifier", &CarControl::_identifier); }

void CarControl::Awake() {
    _car.Reset(gameObject().GetComponent<Car>());
    _controller.Reset(gameObject().GetComponent<CarController>());
    // Needs both references above, since an override may reach the drive model through them.
    UpdateSkin();
    UpdateLevel();
    if (Car* car = _car.Get()) car->OnFinish.Add([this] { Car_OnFinish(); }, this);
}

void CarControl::OnEnable() {
    RaceEvents::OnStartGameAction.Add([this] { _canControl = true; }, this);
}

void CarControl::OnDisable() { RaceEvents::OnStartGameAction.RemoveOwner(this); }

void CarControl::OnDestroy() {
    if (Car* car = _car.Get()) car->OnFinish.RemoveOwner(this);
}

void CarControl::Car_OnFinish() { _canControl = false; }

void CarControl::Drive(const CarInput& input) {
    _input = input;
    if (CarController* controller = _controller.Get()) controller->Move(_input);
}

/*
 * Moves the car only between its start and its finish; the IsFinished test stops both the rolling
 * and further CrossFinish calls.
 */
#include "game/car/stand_in_drive.h"

#include "game/car/car.h"

SM_DEFINE_COMPONENT(StandInDrive) {
    f("_speed", &StandInDrive::_speed);
    f("_finishZ", &StandInDrive::_finishZ);
}

void StandInDrive::FixedUpdate() {
    auto* car = gameObject().GetComponent<Car>();
    if (!car || !car->IsStarted() || car->IsFinished()) return;
    transform().Translate({0, 0, _speed * Time::deltaTime()});
    if (transform().position().z >= _finishZ) car->CrossFinish();
}

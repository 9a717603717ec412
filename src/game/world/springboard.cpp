#include "game/world/springboard.h"

#include <algorithm>

#include "game/car/car.h"

SM_DEFINE_COMPONENT(Springboard) {}

// A whole grid of cars can be in the air between the gates: none of them grows the list.
void Springboard::Awake() { _carsTrigger0.reserve(64); }

bool Springboard::IsWaiting(const Car& car) const {
    return std::any_of(_carsTrigger0.begin(), _carsTrigger0.end(),
                       [&](const Ref<Car>& c) { return c.Get() == &car; });
}

void Springboard::CarTrigger(Car& car, int id) {
    if (id == 0) {
        if (!IsWaiting(car)) _carsTrigger0.emplace_back(&car);
        return;
    }
    auto it = std::find_if(_carsTrigger0.begin(), _carsTrigger0.end(),
                           [&](const Ref<Car>& c) { return c.Get() == &car; });
    if (it == _carsTrigger0.end()) return;
    _carsTrigger0.erase(it);
    car.SpringboardTrigger();
}

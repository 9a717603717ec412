#pragma once
// A springboard jump: a car counts it once it has passed the take-off gate and then the
// landing gate, in that order; each car is tracked on its own.
#include <vector>

#include "game/core/engine_names.h"

class Car;

class Springboard : public Component {
    SM_COMPONENT(Springboard, Component)
  public:
    void Awake() override;
    // From a gate: id 0 is the take-off, any other id the landing side.
    void CarTrigger(Car& car, int id);
    bool IsWaiting(const Car& car) const;

  private:
    std::vector<Ref<Car>> _carsTrigger0;
};

#pragma once
// A block of concrete pieces across the track: a car breaking a piece is slowed (once
// for a burst of pieces broken within 0.2 s) and the piece is gone.
#include "game/core/engine_names.h"

class Car;
namespace engine {
class Collider;
}

class ConcreteBlock : public Component {
    SM_COMPONENT(ConcreteBlock, Component)
  public:
    // When a car's collider enters one of the block's pieces (tagged "ConcreteBlock").
    void OnCarTrigger(Car& car, engine::Collider& part);

  private:
    Ref<Car> _lastBreakCar;
    float _lastTriggerTime = 0.0f;
};

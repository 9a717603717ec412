#pragma once
// A swinging hammer head: a car it meets is slowed and hears the blow.
#include "game/core/engine_names.h"

class Car;
namespace engine {
class Collider;
}

class Hammer : public Component {
    SM_COMPONENT(Hammer, Component)
  public:
    // When a car's collider enters the hammer's volume (tagged "Hammer").
    void OnCarTrigger(Car& car, engine::Collider& collider);
};

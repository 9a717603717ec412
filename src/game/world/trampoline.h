#pragma once
// A trampoline pad: throws a car that enters it upward along the pad's up axis.
#include "game/core/engine_names.h"

namespace engine {
class Rigidbody;
}

class Trampoline : public Component {
    SM_COMPONENT(Trampoline, Component)
  public:
    // Once, when a car's collider enters a volume tagged "Trampoline".
    void OnCarTrigger(engine::Rigidbody& rb);

  private:
    float _boostPower = 100.0f;  // m/s^2 for one physics step, whatever the car's mass
};

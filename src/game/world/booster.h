#pragma once
// A straight booster volume: while a car stays inside, its velocity is swung toward the
// booster's forward axis and it gains speed along it.
#include "game/core/engine_names.h"

namespace engine {
class Rigidbody;
}

class Booster : public Component {
    SM_COMPONENT(Booster, Component)
  public:
    // Once per physics step while a car's collider is inside a volume tagged "Booster".
    virtual void OnBoost(engine::Rigidbody& rigidbody);

  protected:
    float _boostPower = 100.0f;  // m/s^2 along the booster's forward axis
};

#pragma once
// A trampoline pad: throws a car that enters it upward along the pad's up axis and
// plays its spring.
#include "game/core/engine_names.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

class Trampoline : public Component {
    SM_COMPONENT(Trampoline, Component)
  public:
    void Awake() override;
    // Once, when a car's collider enters a volume tagged "Trampoline".
    void OnCarTrigger(engine::Rigidbody& rb);

  private:
    float _boostPower = 100.0f;  // m/s^2 for one physics step, whatever the car's mass
    Ref<engine::Animator> _animator;
};

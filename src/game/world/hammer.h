#pragma once
// A swinging hammer: it swings every `_hitInterval` seconds of real time from the moment
// the level is built; a car its head meets is slowed, hears the blow and throws dust,
// and the panels the blow lands on come loose.
#include "engine/tween/tween.h"
#include "game/core/engine_names.h"

class Car;
class CarPart;
namespace engine {
class Animator;
class Collider;
}  // namespace engine

class Hammer : public Component {
    SM_COMPONENT(Hammer, Component)
  public:
    // Panels closer than this to the hammer's head when it meets the car take the blow.
    static constexpr float PanelReach = 0.6f;

    void Awake() override;
    void OnDestroy() override;

    // When a car's collider enters the hammer's volume (tagged "Hammer").
    void OnCarTrigger(Car& car, engine::Collider& collider);
    // When a car panel's own collider enters it.
    void OnCarPartTrigger(CarPart& carPart);
    // One swing; schedules the next.
    void Hit();

  private:
    float _hitInterval = 1.0f;
    Ref<engine::Animator> _animator;
    engine::Tween _nextHit;
};

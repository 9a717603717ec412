#pragma once
// One gate of a springboard: a trigger volume that reports the cars passing it.
#include "game/car/i_car_triggerable.h"
#include "game/core/engine_names.h"

class Springboard;

class SpringboardTrigger : public Component, public ICarTriggerable {
    SM_COMPONENT(SpringboardTrigger, Component)
  public:
    void Awake() override;
    void OnCarTrigger(Car& car) override;

  private:
    int _id = 0;  // 0: take-off; anything else: the landing side
    Ref<Springboard> _springboard;
};

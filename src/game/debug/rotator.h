#pragma once
// Spins its object about its own vertical axis at a steady speed (a model on a
// turntable).
#include "game/core/engine_names.h"

class Rotator : public Component {
    SM_COMPONENT(Rotator, Component)
  public:
    void Update() override;
    // Degrees per second.
    float speed = 0.0f;
};

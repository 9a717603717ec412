#pragma once
// Turns its object about its own vertical axis while D (one way) or A (the other) is
// held: a way to walk a viewer or icon camera round a model by hand.
#include "game/core/engine_names.h"

class CameraRotationBeh : public Component {
    SM_COMPONENT(CameraRotationBeh, Component)
  public:
    void Update() override;
    // Degrees per second.
    float sensitivity = 0.25f;
};

#pragma once
// The invisible volumes of a curved booster: the band generated along its curve is
// hidden and its pieces become convex triggers tagged "Booster"; the BoosterSpline above
// them does the pushing.
#include "game/core/engine_names.h"

class BoosterSplineCollider : public Component {
    SM_COMPONENT(BoosterSplineCollider, Component)
  public:
    void Start() override;
};

#pragma once
// A curved booster: while a car stays inside one of its volumes it is pushed along the
// curve and turned a tenth of the way toward the curve's direction each physics step.
#include "engine/base/maths.h"
#include "game/world/booster.h"

namespace engine {
class Spline;
}

class BoosterSpline : public Booster {
    SM_COMPONENT(BoosterSpline, Booster)
  public:
    void Awake() override;
    void OnBoost(engine::Rigidbody& rigidbody) override;

    // The curve's unit direction at the sample nearest to a world point (zero where
    // the curve is degenerate or missing).
    glm::vec3 Forward(const glm::vec3& worldPoint) const;

  private:
    Ref<engine::Spline> _spline;
};

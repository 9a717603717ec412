#pragma once
// A windmill by the road whose blades turn on their own; cars that drive into a blade
// hit it like a wall.
#include "game/core/engine_names.h"

namespace engine {
class Animator;
}

class Mill : public Component {
    SM_COMPONENT(Mill, Component)
  public:
    void Awake() override;

  private:
    float _rotateSpeed = 1.0f;  // playback speed of the turning clip
    Ref<engine::Animator> _animator;
};

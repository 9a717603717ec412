#pragma once
// Keeps an object (an effect shown in front of the camera) where it was put relative to
// the main camera, following the camera as it moves and turns afterwards.
#include "engine/base/maths.h"
#include "game/core/engine_names.h"

class CameraPositionKeeper : public Component {
    SM_COMPONENT(CameraPositionKeeper, Component)
  public:
    // `position` is a world-space offset from the main camera as it is now.
    void SetOffset(const glm::vec3& position);
    // After the camera has moved, turned and shaken for this frame.
    void LateUpdate() override;

    glm::vec3 Offset() const { return _offset; }

  private:
    glm::vec3 _offset{0.0f};
    glm::quat _rotationOffset{1.0f, 0.0f, 0.0f, 0.0f};
};

#pragma once
// Keeps a screen-space UI element hovering over a point of the world, as the main
// camera sees it.
#include "engine/base/maths.h"
#include "game/core/engine_names.h"

class WorldPositionKeeper : public Component {
    SM_COMPONENT(WorldPositionKeeper, Component)
  public:
    void SetPosition(const glm::vec3& position) { _worldPosition = position; }
    // After the camera has moved for this frame.
    void LateUpdate() override;

    glm::vec3 WorldPosition() const { return _worldPosition; }

  private:
    glm::vec3 _worldPosition{0.0f};
};

#pragma once
// A panel that turns a camera (a garage or paint stage view) about the world's up axis
// as a finger drags across it: a drag over the full screen width turns it by
// `_rotationSpeed` degrees. The UI hands it the pointer's screen positions (pixels,
// lower-left origin).
#include "engine/base/maths.h"
#include "game/core/engine_names.h"

class RotateCameraPanel : public Component {
    SM_COMPONENT(RotateCameraPanel, Component)
  public:
    void OnPointerDown(glm::vec2 screenPosition);
    // Turns by the horizontal movement since the press or the previous drag event.
    void OnDrag(glm::vec2 screenPosition);
    void OnPointerUp(glm::vec2 screenPosition);

    // Turns by a horizontal drag movement of `deltaX` pixels on a screen `screenWidth`
    // pixels wide; nothing on a screen without width.
    void Turn(float deltaX, float screenWidth);

  private:
    Ref<Transform> _camera;
    float _rotationSpeed = 100.0f;  // degrees per drag across the full screen width
    bool _pressed = false;
    glm::vec2 _lastPosition{0.0f};
};

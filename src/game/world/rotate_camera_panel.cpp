/*
 * Keeps the last pointer position between events and turns the camera by the horizontal
 * difference; vertical movement has no effect.
 */
#include "game/world/rotate_camera_panel.h"

#include "engine/base/maths.h"
#include "engine/ui/canvas.h"

SM_DEFINE_COMPONENT(RotateCameraPanel) {
    f("_camera", &RotateCameraPanel::_camera);
    f("_rotationSpeed", &RotateCameraPanel::_rotationSpeed);
}

void RotateCameraPanel::OnPointerDown(glm::vec2 screenPosition) {
    _pressed = true;
    _lastPosition = screenPosition;
}

void RotateCameraPanel::OnDrag(glm::vec2 screenPosition) {
    // A drag that arrives without its press only sets where the movement counts from.
    if (_pressed) Turn(screenPosition.x - _lastPosition.x, engine::Canvas::CurrentScreenSize().x);
    _pressed = true;
    // Stored on every event, so each drag counts only its own movement and not the whole path
    // since the press.
    _lastPosition = screenPosition;
}

void RotateCameraPanel::OnPointerUp(glm::vec2 /*screenPosition*/) { _pressed = false; }

void RotateCameraPanel::Turn(float deltaX, float screenWidth) {
    Transform* camera = _camera.Get();
    if (!camera || screenWidth <= 0.0f) return;
    // A drag of 540 pixels on a screen 1080 wide at speed 100 gives 50 degrees.
    const float degrees = deltaX / screenWidth * _rotationSpeed;
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
    // Multiplying on the left turns about the world's axis; on the right it would be the camera's
    // own, tilted one.
    camera->SetRotation(turn * camera->rotation());
}

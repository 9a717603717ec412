/*
 * Recomputes the object's world position from the main camera in each LateUpdate, leaving the
 * object's own rotation alone.
 */
#include "game/world/camera_position_keeper.h"

#include "engine/render/components/camera.h"

SM_DEFINE_COMPONENT(CameraPositionKeeper) {
    f("_offset", &CameraPositionKeeper::_offset);
    f("_rotationOffset", &CameraPositionKeeper::_rotationOffset);
}

void CameraPositionKeeper::SetOffset(const glm::vec3& position) {
    _offset = position;
    const engine::Camera* camera = engine::Camera::main();
    // Multiplied by the camera's later rotation, this inverse leaves only the turn made since;
    // with no turn, _offset applies unchanged.
    _rotationOffset =
        camera ? glm::inverse(camera->transform().rotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void CameraPositionKeeper::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const Transform& view = camera->transform();
    transform().SetPosition(view.position() + (view.rotation() * _rotationOffset) * _offset);
}

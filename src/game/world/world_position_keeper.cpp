#include "game/world/world_position_keeper.h"

#include "engine/render/components/camera.h"

SM_DEFINE_COMPONENT(WorldPositionKeeper) {
    f("_worldPosition", &WorldPositionKeeper::_worldPosition);
}

void WorldPositionKeeper::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Under a screen canvas an element's world position is its screen point; z carries
    // the distance in front of the camera.
    transform().SetPosition(camera->WorldToScreenPoint(_worldPosition));
}

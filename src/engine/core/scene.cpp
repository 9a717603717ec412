/*
 * Collects a scene's parentless objects, leaving out destroyed ones that are still in the list.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace engine {

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : _objects)
        if (!o->transform().parent() && !o->IsDestroyed()) out.push_back(o.get());
    return out;
}

}  // namespace engine

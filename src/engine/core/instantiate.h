#pragma once
// Cloning of a template hierarchy. References inside the copied hierarchy are
// remapped to the copies; references to things outside keep pointing there.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;
class Scene;
class CloneContext;

// Copies `original` (and its children) into the active scene, under `parent` if
// given, keeping the original's local pose.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

template <typename T>
T* Instantiate(const T& originalComponent, Transform* parent = nullptr);

// The building block: clones into `scene` without waking anything; the caller
// holds an activation batch. `map` receives template -> copy for every object,
// Transform and component of the hierarchy.
GameObject* CloneHierarchy(const GameObject& original, Scene& scene, Transform* parent,
                           CloneContext& map);

}  // namespace engine

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace engine {
template <typename T>
T* Instantiate(const T& originalComponent, Transform* parent) {
    const GameObject& source = originalComponent.gameObject();
    GameObject* copy = Instantiate(source, parent);
    // Same position among the copy's components as in the source.
    const auto& sc = source.components();
    for (std::size_t i = 0; i < sc.size(); ++i)
        if (sc[i].get() == &originalComponent) return dynamic_cast<T*>(copy->components()[i].get());
    return nullptr;
}
}  // namespace engine

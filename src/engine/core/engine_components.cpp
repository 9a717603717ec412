/*
 * Puts Transform in ComponentRegistry, which GameObject::AddComponent searches by type name.
 */
#include "engine/core/engine_components.h"

#include "engine/core/transform.h"

namespace engine {
void RegisterEngineComponents() { ComponentRegistry::Register<Transform>(); }
}  // namespace engine

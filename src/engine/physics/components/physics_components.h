#pragma once
namespace engine {
// Registers the physics component types for loading by name.
void RegisterPhysicsComponents();
}  // namespace engine

#pragma once
namespace engine {
// Registers the engine's own component types for loading by name.
void RegisterEngineComponents();
}  // namespace engine

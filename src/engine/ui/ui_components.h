#pragma once
namespace engine {
// Registers the UI's component types for loading screens from scene and prefab files.
void RegisterUiComponents();
}  // namespace engine

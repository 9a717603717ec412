#pragma once
namespace engine {
// Registers the rendering component types for loading by name.
void RegisterRenderComponents();
}  // namespace engine

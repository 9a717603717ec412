#pragma once
// Registers the animation, curve and fracture components with the component registry.
namespace engine {
void RegisterAnimComponents();
}

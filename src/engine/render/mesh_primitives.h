#pragma once
// Low-poly primitives the content tools and tests build models from. Faces are flat
// shaded (one normal per face) for the game's low-poly look, each face's texture
// coordinates span 0..1, and every vertex carries `color`.
#include <glm/vec3.hpp>

#include "engine/render/mesh.h"

namespace engine::render {

inline constexpr Color32 White{255, 255, 255, 255};

// A box centred on the origin.
Mesh MakeBox(const glm::vec3& size, Color32 color = White);
// A flat rectangle in the XZ plane facing +Y, centred on the origin.
Mesh MakePlane(float width, float depth, Color32 color = White);
// A rectangle in the XY plane facing -Z (toward a camera looking along +Z).
Mesh MakeQuad(float width, float height, Color32 color = White);
// An upright cylinder centred on the origin with `segments` flat sides.
Mesh MakeCylinder(float radius, float height, int segments, Color32 color = White);
// A sphere of `rings` bands and `segments` slices, smooth shaded.
Mesh MakeSphere(float radius, int segments, int rings, Color32 color = White);

}  // namespace engine::render

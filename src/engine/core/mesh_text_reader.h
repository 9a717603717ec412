#pragma once
// A reader for the shape every mesh file the tools write has: one object with a
// "vertices" array of 8-number arrays and an "indices" array of vertex numbers. A
// general JSON document tree costs many times more than the numbers themselves, and
// the track and car meshes are megabytes of numbers. Anything else it meets (other
// keys, other shapes, bad JSON) makes it give up, and the general reader takes the
// file, so every document reads the same either way and errors keep their wording.
#include <string>

#include "engine/core/mesh_data.h"

namespace engine {

// Fills positions, normals, uvs and indices; false (with `mesh` half filled) when the
// text is not in the tools' plain form.
bool ReadToolMeshText(const std::string& text, MeshData& mesh);

}  // namespace engine

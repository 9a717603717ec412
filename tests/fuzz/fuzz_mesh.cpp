// Mesh files: the quick reader for the tools' layout and the general JSON reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/content_error.h"
#include "engine/core/mesh_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const engine::MeshData m = engine::ParseMesh(text, "Resources/Meshes/Fuzz.json");
        // What the renderer and the mesh colliders rely on.
        if (m.indices.size() % 3 != 0) __builtin_trap();
        for (const std::uint32_t i : m.indices)
            if (i >= m.positions.size()) __builtin_trap();
        if (m.normals.size() != m.positions.size() || m.uvs.size() != m.positions.size())
            __builtin_trap();
    } catch (const engine::ContentError&) {
    }
    return 0;
}

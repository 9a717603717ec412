#pragma once
// Triangle mesh data on the CPU, as loaded from Meshes/<name>.json; the renderer and
// mesh colliders both read it.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct MeshData {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;  // three per triangle
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
};

// Loads and caches meshes by resource path ("Meshes/Cars/Citroen"). Null when the file
// does not exist; throws ContentError when it is malformed.
std::shared_ptr<const MeshData> LoadMesh(const std::string& resourcePath);
// Makes a mesh built in code (along a curve, a fragment) loadable by a resource path
// of its own, for renderers and colliders alike; a later call with the path replaces it.
void RegisterMesh(const std::string& resourcePath, std::shared_ptr<const MeshData> mesh);
// Parses a mesh document; `file` names it in errors.
MeshData ParseMesh(const std::string& text, const std::string& file);

}  // namespace engine

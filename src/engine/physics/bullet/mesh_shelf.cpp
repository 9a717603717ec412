/*
 * Compares a wanted triangle mesh number for number with the meshes already on the shelf, so a
 * matching shape can be handed over instead of built again. Put moves ownership in and Take moves
 * it out, so a shape is held by the shelf or by a caller.
 */
#include "engine/physics/bullet/mesh_shelf.h"

namespace engine::physics::detail {
namespace {

bool BuiltFrom(const TriangleMeshData& data, const TriangleMeshShape& mesh) {
    if (data.vertices.size() != 3 * mesh.vertices.size() ||
        data.indices.size() != mesh.indices.size())
        return false;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3& v = mesh.vertices[i];
        if (data.vertices[3 * i] != v.x || data.vertices[3 * i + 1] != v.y ||
            data.vertices[3 * i + 2] != v.z)
            return false;
    }
    for (std::size_t i = 0; i < mesh.indices.size(); ++i)
        if (data.indices[i] != static_cast<int>(mesh.indices[i])) return false;
    // Texture coordinates were kept per triangle corner when there was one per vertex.
    const bool withUvs = !mesh.uvs.empty() && mesh.uvs.size() == mesh.vertices.size();
    // With 4 vertices and 6 indices, 4 uvs must have left 6 corner entries, while 3 uvs must have
    // left none.
    if (data.cornerUvs.size() != (withUvs ? mesh.indices.size() : 0)) return false;
    for (std::size_t i = 0; i < data.cornerUvs.size(); ++i)
        if (data.cornerUvs[i] != mesh.uvs[mesh.indices[i]]) return false;
    return true;
}

}  // namespace

MeshShelf& MeshShelf::Shared() {
    // Never destroyed: shapes may still be handed back while the program winds down.
    static MeshShelf* shelf = new MeshShelf();
    return *shelf;
}

void MeshShelf::Put(BuiltShape built) {
    if (!built.shape || !built.mesh) return;
    // The pointer would otherwise still name the collider that went away.
    built.shape->setUserPointer(nullptr);
    if (_kept.size() == kMost) _kept.erase(_kept.begin());
    _kept.push_back(std::move(built));
}

BuiltShape MeshShelf::Take(const TriangleMeshShape& mesh) {
    // Newest first; testing before the decrement lets the unsigned index reach 0 without wrapping.
    for (std::size_t i = _kept.size(); i-- > 0;) {
        if (!BuiltFrom(*_kept[i].mesh, mesh)) continue;
        BuiltShape built = std::move(_kept[i]);
        _kept.erase(_kept.begin() + static_cast<std::ptrdiff_t>(i));
        return built;
    }
    return {};
}

}  // namespace engine::physics::detail

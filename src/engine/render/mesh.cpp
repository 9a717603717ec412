/*
 * Holds a mesh's vertex and index lists and raises a version number whenever they change. The
 * bounds and the index check are derived lazily: a query calls Refresh, which recomputes both at
 * most once per version. A run of edits therefore costs nothing extra until somebody asks.
 */
#include "engine/render/mesh.h"

namespace engine::render {

void Mesh::Changed() { ++_version; }

void Mesh::SetVertices(std::span<const Vertex> vertices) {
    _vertices.assign(vertices.begin(), vertices.end());
    Changed();
}

void Mesh::SetIndices(std::span<const std::uint32_t> indices) {
    _indices.assign(indices.begin(), indices.end());
    Changed();
}

void Mesh::Clear() {
    _vertices.clear();
    _indices.clear();
    Changed();
}

void Mesh::Reserve(std::size_t vertexCount, std::size_t indexCount) {
    _vertices.reserve(vertexCount);
    _indices.reserve(indexCount);
}

std::uint32_t Mesh::AddVertex(const Vertex& vertex) {
    _vertices.push_back(vertex);
    Changed();
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
    Changed();
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    _vertices.push_back(a);
    _vertices.push_back(b);
    _vertices.push_back(c);
    _vertices.push_back(d);
    // Splits the quad along its a-c diagonal. With 4 vertices already present the indices are 4,
    // 5, 6 and 4, 6, 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(first + i);
    Changed();
}

std::span<Vertex> Mesh::EditVertices() {
    // The version rises before the caller writes, so finish writing before querying or drawing;
    // later changes need a fresh call.
    Changed();
    return _vertices;
}

std::size_t Mesh::TriangleCount() const {
    return (_indices.empty() ? _vertices.size() : _indices.size()) / 3;
}

void Mesh::Refresh() const {
    // The checked version starts at 0 and the mesh version at 1, so the first query always
    // computes.
    if (_checkedVersion == _version) return;
    _checkedVersion = _version;
    _bounds = Bounds{};
    for (const Vertex& v : _vertices) _bounds.Encapsulate(v.position);
    _indicesValid = true;
    const std::size_t count = _vertices.size();
    for (std::uint32_t i : _indices) {
        if (i >= count) {
            _indicesValid = false;
            break;
        }
    }
}

bool Mesh::IndicesValid() const {
    Refresh();
    return _indicesValid;
}

const Bounds& Mesh::GetBounds() const {
    Refresh();
    return _bounds;
}

}  // namespace engine::render

#pragma once
// A triangle mesh: vertices, optional indices, and a GPU copy refreshed on the next
// draw after any change. Dynamic meshes (particles, trails) are rewritten every frame;
// their GPU buffers keep their size when the data shrinks or stays the same, so a
// steady effect never reallocates on either side.
//
// Winding: a triangle (a, b, c) faces the side its cross product (b - a) x (c - a)
// points to; the back side is culled for opaque materials.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/gpu_link.h"
#include "engine/render/vertex.h"

namespace engine::render {

enum class MeshUsage {
    Static,   // written once (models, track pieces)
    Dynamic,  // rewritten often (particles, skid marks, trails)
};

class Mesh {
  public:
    explicit Mesh(MeshUsage usage = MeshUsage::Static) : _usage(usage) {}

    // Replace the data; capacity is kept, so same-sized rewrites do not allocate.
    void SetVertices(std::span<const Vertex> vertices);
    void SetIndices(std::span<const std::uint32_t> indices);
    // Empties the mesh and keeps its capacity.
    void Clear();
    void Reserve(std::size_t vertexCount, std::size_t indexCount);

    std::uint32_t AddVertex(const Vertex& vertex);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Four corners in order around the quad, front side by the winding rule above.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);

    std::span<const Vertex> Vertices() const { return _vertices; }
    // For editing in place; counts as a change.
    std::span<Vertex> EditVertices();
    std::span<const std::uint32_t> Indices() const { return _indices; }

    std::size_t VertexCount() const { return _vertices.size(); }
    std::size_t IndexCount() const { return _indices.size(); }
    // Without indices the vertices are taken three at a time.
    std::size_t TriangleCount() const;
    // False when an index points past the vertices; such a mesh is not drawn.
    bool IndicesValid() const;
    // Local-space box around the vertices.
    const Bounds& GetBounds() const;

    MeshUsage Usage() const { return _usage; }
    void SetUsage(MeshUsage usage) { _usage = usage; }
    // Rises on every change; the device compares it with what it uploaded.
    std::uint64_t Version() const { return _version; }

    std::string name;

  private:
    friend struct detail::GpuAccess;
    void Changed();
    void Refresh() const;

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    MeshUsage _usage;
    std::uint64_t _version = 1;
    mutable std::uint64_t _checkedVersion = 0;
    mutable Bounds _bounds;
    mutable bool _indicesValid = true;
    mutable detail::GpuLink _gpu;
};

}  // namespace engine::render

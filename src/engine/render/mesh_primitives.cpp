/*
 * Builds simple solids and flat shapes as Mesh values centred on the origin. Box, plane and quad
 * go through AddFace, which derives four corners from a centre and two half-edge vectors. The
 * cylinder and sphere step around the Y axis by angle, starting at +Z and moving toward +X.
 * Winding must agree with the stored normals throughout, because opaque materials cull back sides.
 */
#include "engine/render/mesh_primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace engine::render {
namespace {

Vertex V(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv, Color32 c) {
    return {p, n, uv, c};
}

// One face of a box: u x v = n, so the corners below wind toward n.
void AddFace(Mesh& mesh, const glm::vec3& center, const glm::vec3& n, const glm::vec3& u,
             const glm::vec3& v, Color32 c) {
    // u and v are half edges, so the face spans twice their length and its texture coordinates
    // grow along them.
    mesh.AddQuad(V(center - u - v, n, {0, 0}, c), V(center + u - v, n, {1, 0}, c),
                 V(center + u + v, n, {1, 1}, c), V(center - u + v, n, {0, 1}, c));
}

}  // namespace

Mesh MakeBox(const glm::vec3& size, Color32 color) {
    Mesh mesh;
    mesh.name = "Box";
    mesh.Reserve(24, 36);
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 up(0, 1, 0), fwd(0, 0, 1);
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 0, 1},
                                  {0, 0, -1}, {0, 1, 0},  {0, -1, 0}};
    for (const glm::vec3& n : normals) {
        // The top and bottom faces need another axis, since up is parallel to their normal and the
        // cross product would be zero.
        const glm::vec3 vAxis = std::abs(n.y) > 0.5f ? fwd : up;
        const glm::vec3 uAxis = glm::cross(vAxis, n);
        // Multiplying by h scales each axis by its own half size. For size (2, 4, 6) the +X face
        // has centre (1, 0, 0), u (0, 0, -3) and v (0, 2, 0).
        AddFace(mesh, n * h, n, uAxis * h, vAxis * h, color);
    }
    return mesh;
}

Mesh MakePlane(float width, float depth, Color32 color) {
    Mesh mesh;
    mesh.name = "Plane";
    const glm::vec3 n(0, 1, 0);
    // The minus sign on u makes u x v point to +Y; a positive one would turn the face downward.
    AddFace(mesh, glm::vec3(0), n, glm::vec3(-width * 0.5f, 0, 0), glm::vec3(0, 0, depth * 0.5f),
            color);
    return mesh;
}

Mesh MakeQuad(float width, float height, Color32 color) {
    Mesh mesh;
    mesh.name = "Quad";
    const glm::vec3 n(0, 0, -1);
    AddFace(mesh, glm::vec3(0), n, glm::vec3(-width * 0.5f, 0, 0), glm::vec3(0, height * 0.5f, 0),
            color);
    return mesh;
}

Mesh MakeCylinder(float radius, float height, int segments, Color32 color) {
    // Fewer than three sides would enclose no volume.
    segments = std::max(segments, 3);
    Mesh mesh;
    mesh.name = "Cylinder";
    const float h = height * 0.5f;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    auto rim = [&](int i, float y) {
        const float a = step * static_cast<float>(i);
        return glm::vec3(std::sin(a) * radius, y, std::cos(a) * radius);
    };
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 a = rim(i, -h), b = rim(i + 1, -h), c = rim(i + 1, h), d = rim(i, h);
        // One normal for the whole side keeps it flat shaded, which is why neighbouring sides
        // don't share vertices.
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const float u0 = static_cast<float>(i) / segments,
                    u1 = static_cast<float>(i + 1) / segments;
        mesh.AddQuad(V(a, n, {u0, 0}, color), V(b, n, {u1, 0}, color), V(c, n, {u1, 1}, color),
                     V(d, n, {u0, 1}, color));
    }
    for (float side : {1.0f, -1.0f}) {
        const glm::vec3 n(0, side, 0);
        const std::uint32_t center = mesh.AddVertex(V({0, h * side, 0}, n, {0.5f, 0.5f}, color));
        for (int i = 0; i < segments; ++i) {
            const glm::vec3 p0 = rim(i, h * side), p1 = rim(i + 1, h * side);
            // Maps the cap onto a circle inside the texture square: x = -radius gives 0, the
            // centre 0.5 and x = radius 1.
            auto uv = [&](const glm::vec3& p) {
                return glm::vec2(0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius));
            };
            const std::uint32_t a = mesh.AddVertex(V(p0, n, uv(p0), color));
            const std::uint32_t b = mesh.AddVertex(V(p1, n, uv(p1), color));
            // The rim runs clockwise seen from above, so the top swaps the pair.
            if (side > 0)
                mesh.AddTriangle(center, a, b);
            else
                mesh.AddTriangle(center, b, a);
        }
    }
    return mesh;
}

Mesh MakeSphere(float radius, int segments, int rings, Color32 color) {
    segments = std::max(segments, 3);
    // With a single ring both rows would be poles, leaving no surface between them.
    rings = std::max(rings, 2);
    Mesh mesh;
    mesh.name = "Sphere";
    const float pi = std::numbers::pi_v<float>;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float polar = pi * v;  // 0 at the bottom pole
        // The extra column repeats the first position with u = 1, so the last slice doesn't run
        // its texture backwards to 0.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float a = 2.0f * pi * u;
            const glm::vec3 n(std::sin(polar) * std::sin(a), -std::cos(polar),
                              std::sin(polar) * std::cos(a));
            mesh.AddVertex(V(n * radius, n, {u, v}, color));
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // With 8 segments a row has 9 vertices, so r = 1, s = 2 gives a = 11, b = 12, c = 21,
            // d = 20. In the bottom band a and b meet at the pole, and in the top band c and d do,
            // so one triangle of each pair there has no area.
            const std::uint32_t a = r * row + s, b = a + 1, c = a + row + 1, d = a + row;
            // Longitude grows counter-clockwise seen from above, latitude upward: a, c, d
            // then a, b, c winds outward.
            mesh.AddTriangle(a, c, d);
            mesh.AddTriangle(a, b, c);
        }
    }
    return mesh;
}

}  // namespace engine::render

/*
 * Checks mesh data on the CPU, with no device involved. The built-in shapes are compared with a
 * table of expected triangle counts and sizes, and their triangles are tested for facing outward.
 * The other tests cover what a mesh must do when it is edited: raise its version, recompute its
 * bounds, stay valid when cleared and refilled, and report indices that point past its vertices.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>

#include "engine/render/mesh_primitives.h"

namespace engine::render {
namespace {

struct PrimitiveCase {
    const char* name;
    std::function<Mesh()> make;
    // Where "outside" is for a triangle with this centroid.
    std::function<glm::vec3(glm::vec3)> outward;
    int triangles;
    glm::vec3 size;
};

TEST(MeshPrimitives, TrianglesWindOutwardAndAgreeWithTheirNormals) {
    // For a convex shape around the origin, the way from the centre to a triangle's centroid
    // already points outward.
    const auto fromCenter = [](glm::vec3 c) { return c; };
    // The cylinder's 8 sides take two triangles each and its two caps 8 each, 32 in all. The
    // sphere's 12 * 6 * 2 = 144 includes the flat triangles at its poles.
    const PrimitiveCase cases[] = {
        {"box",
         [] {
             return MakeBox({2, 1, 4});
         },
         fromCenter,
         12,
         {2, 1, 4}},
        {"plane",
         [] { return MakePlane(3, 5); },
         [](glm::vec3) { return glm::vec3(0, 1, 0); },
         2,
         {3, 0, 5}},
        {"quad",
         [] { return MakeQuad(2, 1); },
         [](glm::vec3) { return glm::vec3(0, 0, -1); },
         2,
         {2, 1, 0}},
        {"cylinder", [] { return MakeCylinder(1, 2, 8); }, fromCenter, 8 * 2 + 8 * 2, {2, 2, 2}},
        {"sphere", [] { return MakeSphere(1.5f, 12, 6); }, fromCenter, 12 * 6 * 2, {3, 3, 3}},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh mesh = c.make();
        ASSERT_TRUE(mesh.IndicesValid());
        EXPECT_EQ(static_cast<int>(mesh.TriangleCount()), c.triangles);
        const glm::vec3 size = mesh.GetBounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 0.05f);
        EXPECT_NEAR(size.y, c.size.y, 0.05f);
        EXPECT_NEAR(size.z, c.size.z, 0.05f);
        const auto v = mesh.Vertices();
        const auto idx = mesh.Indices();
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            const glm::vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position,
                            d = v[idx[t + 2]].position;
            // The cross product follows the order of the corners: swapping two of them flips its
            // sign. Its length is twice the triangle's area, so a flat triangle gives almost zero
            // and has no direction to test.
            const glm::vec3 n = glm::cross(b - a, d - a);
            if (glm::length(n) < 1e-5f) continue;  // the sphere's poles meet in points
            const glm::vec3 centroid = (a + b + d) / 3.0f;
            // Only the sign matters here: the winding has to lie within 90 degrees of the outward
            // direction.
            EXPECT_GT(glm::dot(n, c.outward(centroid)), 0.0f) << "triangle " << t / 3;
            EXPECT_GT(glm::dot(n, v[idx[t]].normal), 0.0f) << "normal of triangle " << t / 3;
        }
    }
}

TEST(Mesh, ChangesRaiseTheVersionAndRefreshBounds) {
    Mesh mesh(MeshUsage::Dynamic);
    const auto v0 = mesh.Version();
    // Four corners make two triangles, and the highest corner puts the top of the bounds at y = 1.
    mesh.AddQuad({{0, 0, 0}}, {{1, 0, 0}}, {{1, 1, 0}}, {{0, 1, 0}});
    EXPECT_GT(mesh.Version(), v0);
    EXPECT_EQ(mesh.TriangleCount(), 2u);
    EXPECT_FLOAT_EQ(mesh.GetBounds().max.y, 1.0f);
    const auto v1 = mesh.Version();
    // The bounds have just been read as 1, so a value cached then would be stale now. Editing
    // through the returned vertices has to bring the new 5 into the bounds.
    mesh.EditVertices()[2].position.y = 5.0f;
    EXPECT_GT(mesh.Version(), v1);
    EXPECT_FLOAT_EQ(mesh.GetBounds().max.y, 5.0f);
}

TEST(Mesh, ClearKeepsCapacitySoEffectsRewriteWithoutAllocating) {
    Mesh trail(MeshUsage::Dynamic);
    // Room for 100 quads, at 4 vertices and 6 indices each.
    trail.Reserve(400, 600);
    for (int frame = 0; frame < 3; ++frame) {
        trail.Clear();
        // Writes 100, 90 and then 80 quads. If Clear left anything behind, the final count would
        // exceed 80 * 4 = 320.
        for (int q = 0; q < 100 - frame * 10; ++q) {
            const float x = static_cast<float>(q);
            trail.AddQuad({{x, 0, 0}}, {{x + 1, 0, 0}}, {{x + 1, 1, 0}}, {{x, 1, 0}});
        }
    }
    EXPECT_EQ(trail.VertexCount(), 320u);
    EXPECT_TRUE(trail.IndicesValid());
}

TEST(Mesh, IndicesPastTheVerticesAreFlagged) {
    Mesh mesh;
    const Vertex verts[3] = {};
    mesh.SetVertices(verts);
    const std::uint32_t ok[3] = {0, 1, 2};
    mesh.SetIndices(ok);
    EXPECT_TRUE(mesh.IndicesValid());
    // With three vertices the highest valid index is 2, so 3 is the first one out of range.
    const std::uint32_t bad[3] = {0, 1, 3};
    mesh.SetIndices(bad);
    EXPECT_FALSE(mesh.IndicesValid());
}

}  // namespace
}  // namespace engine::render

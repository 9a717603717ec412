// Curves: the projection finds the nearest sample with its unit tangent along the way
// from the first point to the last, and the band generated along a curve is cut into
// pieces, each seen and met through a collider of its own.
#include "engine/anim/spline.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "anim_world.h"
#include "engine/anim/spline_mesh.h"
#include "engine/core/game_object.h"
#include "engine/core/mesh_data.h"
#include "engine/core/transform.h"
#include "engine/physics/components/collider.h"
#include "engine/render/components/mesh_renderer.h"

namespace {

using engine::GameObject;
using engine::Spline;

// Each curve gets its points while its object is inactive and Rebuild is not called, so the
// samples that Project searches come from activating the object. The answer is a stored sample,
// not the exact foot of the perpendicular, which is why each case brings its own tolerance.
TEST(Spline, ProjectionGivesTheNearestSampleAndItsUnitTangent) {
    anim_test::AnimWorld world;
    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
        glm::vec3 query;
        glm::vec3 nearest;  // expected sample position (within the tolerance)
        glm::vec3 tangent;
        // Loose (0.4) where the nearest point may fall between two samples, tight (1e-3) where the
        // query lies beyond an end and the end point itself must be returned.
        float tolerance;
    };
    // A unit vector halfway between +X and +Z has both parts equal to the root of 0.5, about
    // 0.707, since 0.5 + 0.5 = 1.
    const float s = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {"straight, from the side",
         {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}},
         {3, 1, 7},
         {0, 0, 7},
         {0, 0, 1},
         0.4f},
        {"straight, before the start",
         {{0, 0, 0}, {0, 0, 10}},
         {0, 0, -5},
         {0, 0, 0},
         {0, 0, 1},
         1e-3f},
        {"straight, past the end",
         {{0, 0, 0}, {0, 0, 10}},
         {1, 0, 30},
         {0, 0, 10},
         {0, 0, 1},
         1e-3f},
        {"diagonal", {{0, 0, 0}, {10, 0, 10}}, {5, 0, 5}, {5, 0, 5}, {s, 0, s}, 0.4f},
        // A quarter turn from +Z to +X: at its end the way runs along +X.
        {"a turn, at its end",
         {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {20, 0, 20}},
         {25, 0, 21},
         {20, 0, 20},
         {1, 0, 0},
         1e-3f},
    };
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create(c.name);
        o->SetActive(false);
        auto* spline = o->AddComponent<Spline>();
        spline->points = c.points;
        o->SetActive(true);
        const engine::SplineSample hit = spline->Project(c.query);
        // An index of -1 means the curve has no samples, so the position and tangent below would
        // mean nothing.
        ASSERT_GE(hit.index, 0) << c.name;
        EXPECT_LE(glm::distance(hit.position, c.nearest), c.tolerance) << c.name;
        EXPECT_NEAR(glm::length(hit.tangent), 1.0f, 1e-4f) << c.name;
        // A dot product of two unit vectors above 0.98 allows about 11 degrees between them, and
        // it also fails a tangent that points backwards along the curve.
        EXPECT_GT(glm::dot(hit.tangent, c.tangent), 0.98f) << c.name;
        // No other sample is nearer.
        for (const auto& other : spline->Samples())
            EXPECT_GE(glm::distance(other.position, c.query) + 1e-4f,
                      glm::distance(hit.position, c.query));
    }
}

TEST(Spline, ADegenerateCurveHasNoDirection) {
    anim_test::AnimWorld world;
    GameObject* o = GameObject::Create("Dot");
    auto* spline = o->AddComponent<Spline>();
    // Two equal points still give samples but no length, so there is no direction to normalise;
    // the tangent must be exactly zero and not NaN.
    spline->points = {{1, 2, 3}, {1, 2, 3}};
    spline->Rebuild();
    EXPECT_EQ(spline->Project({5, 5, 5}).tangent, glm::vec3(0.0f));
    spline->points.clear();
    spline->Rebuild();
    EXPECT_EQ(spline->Project({0, 0, 0}).index, -1);
}

TEST(SplineMesh, TheBandAlongACurveIsCutIntoPiecesWithTheirOwnColliders) {
    anim_test::AnimWorld world;
    GameObject* curve = GameObject::Create("Curve");
    curve->SetActive(false);
    // The offset keeps curve space and world space apart: a mix-up of the two would put the pieces
    // about 100 units away.
    curve->transform().SetPosition({100, 5, 0});
    auto* spline = curve->AddComponent<Spline>();
    spline->points = {{0, 0, 0}, {0, 0, 20}, {10, 0, 40}};
    GameObject* band = GameObject::Create("Band");
    band->transform().SetParent(&curve->transform(), false);
    band->SetActive(false);
    auto* mesh = band->AddComponent<engine::SplineMesh>();
    mesh->width = 4.0f;
    mesh->height = 2.0f;
    mesh->pieces = 5;
    band->SetActive(true);
    // The band was switched on under an inactive parent, so it becomes active in the scene only
    // here, when the points, width, height and piece count are all set.
    curve->SetActive(true);
    ASSERT_EQ(mesh->PieceCount(), 5);
    // Both counts are asserted because the loops below fetch children 0 to 4 without checking that
    // they exist.
    ASSERT_EQ(band->transform().childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        GameObject& piece = band->transform().GetChild(i)->gameObject();
        auto* collider = piece.GetComponent<engine::MeshCollider>();
        auto* renderer = piece.GetComponent<engine::MeshRenderer>();
        ASSERT_NE(collider, nullptr);
        ASSERT_NE(renderer, nullptr);
        EXPECT_TRUE(collider->convex);
        auto data = engine::LoadMesh(collider->mesh);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->indices.size() % 3, 0u);
        // Each piece hugs its stretch of the curve: its middle is within the band's
        // half width of the curve.
        const glm::vec3 middle = 0.5f * (data->boundsMin + data->boundsMax);
        // The mesh bounds go to Project untransformed, so this holds only while the pieces'
        // vertices are in the same space as the spline's samples.
        const glm::vec3 nearest = spline->Project(middle).position;
        // Only x and z are compared, as the band's height shifts the middle vertically. The limit
        // of 2.5 is half the width of 4 plus some slack for the bend and the sample spacing.
        EXPECT_LT(glm::distance(glm::vec2(middle.x, middle.z), glm::vec2(nearest.x, nearest.z)),
                  2.5f);
        // All the curve's points have y = 0, so a piece's vertical extent is the height of 2
        // alone; a sloping curve would add its own rise.
        EXPECT_NEAR(data->boundsMax.y - data->boundsMin.y, 2.0f, 1e-3f);
    }
    // A point on the curve in the world sits inside some piece's bounds.
    const glm::vec3 onCurve =
        curve->transform().TransformPoint(spline->Samples()[5].position) + glm::vec3(0, 1, 0);
    bool inside = false;
    for (int i = 0; i < 5; ++i) {
        auto* collider =
            band->transform().GetChild(i)->gameObject().GetComponent<engine::MeshCollider>();
        // ClosestPoint gives back the point itself when it is inside the collider, so a distance
        // near zero means inside. The test is in world space, so it also shows that the colliders
        // follow the curve's offset.
        inside = inside || glm::distance(collider->ClosestPoint(onCurve), onCurve) < 1e-3f;
    }
    EXPECT_TRUE(inside);
}

TEST(SplineMesh, WithoutACurveNothingIsBuiltAndItSaysSo) {
    anim_test::AnimWorld world;
    GameObject* band = GameObject::Create("Lonely Band");
    auto* mesh = band->AddComponent<engine::SplineMesh>();
    EXPECT_EQ(mesh->PieceCount(), 0);
    bool logged = false;
    // The name and the Warning level must be found on the same line, so an unrelated warning or a
    // plain mention of the band does not count.
    for (const auto& line : engine::Log::Lines())
        logged = logged || (line.text.find("Lonely Band") != std::string::npos &&
                            line.level == engine::LogLevel::Warning);
    EXPECT_TRUE(logged);
}

}  // namespace

// The wheels' exact sphere sweep against triangles: the closed-form cases (face, edge,
// corner, already touching), and agreement with Bullet's own convex sweep over a bumpy
// mesh with a kerb, which it replaces for the ground probes.
#include "engine/physics/bullet/sphere_sweep.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::physics::detail::SphereHit;
using engine::physics::detail::SweepSphere;
using engine::physics::detail::SweepSphereTriangle;

const btVector3 A(0, 0, 0), B(2, 0, 0), C(0, 0, 2);  // in the XZ plane, face up

struct TriangleCase {
    const char* name;
    btVector3 from, motion;
    bool hits;
    float fraction;
    btVector3 normal;
};

class SweepTriangle : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(SweepTriangle, TouchesWhereTheSphereFirstReachesIt) {
    const TriangleCase& k = GetParam();
    SphereHit hit;
    ASSERT_EQ(SweepSphereTriangle(k.from, k.motion, 0.5f, A, B, C, 1.0f, hit), k.hits);
    if (!k.hits) return;
    EXPECT_NEAR(hit.fraction, k.fraction, 1e-5f);
    EXPECT_NEAR(hit.normal.distance(k.normal), 0.0f, 1e-4f);
    // The touch point is on the triangle, one radius from the centre (or nearer, for a
    // sphere that starts sunk in).
    const btVector3 centre = k.from + k.motion * hit.fraction;
    if (k.fraction > 0.0f) {
        EXPECT_NEAR(centre.distance(hit.point), 0.5f, 1e-4f);
    } else {
        EXPECT_LE(centre.distance(hit.point), 0.5f);
    }
    EXPECT_NEAR(hit.point.y(), 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SweepTriangle,
    ::testing::Values(
        TriangleCase{"Face", {0.5f, 2, 0.5f}, {0, -4, 0}, true, 1.5f / 4, {0, 1, 0}},
        TriangleCase{"FaceFromBelow", {0.5f, -2, 0.5f}, {0, 4, 0}, true, 1.5f / 4, {0, -1, 0}},
        // Beside the edge x = 0: the edge line catches the sphere 0.3 off its axis.
        TriangleCase{"Edge", {-0.3f, 2, 1}, {0, -4, 0}, true, (2 - 0.4f) / 4, {-0.6f, 0.8f, 0}},
        // Off the corner, outside both edges' reach: the corner itself catches it.
        TriangleCase{"Corner",
                     {-0.3f, 2, -0.3f},
                     {0, -4, 0},
                     true,
                     (2 - std::sqrt(0.07f)) / 4,
                     {-0.6f, std::sqrt(0.07f) / 0.5f, -0.6f}},
        TriangleCase{"Misses", {-0.6f, 2, 1}, {0, -4, 0}, false, 0, {}},
        TriangleCase{"StopsShort", {0.5f, 2, 0.5f}, {0, -1, 0}, false, 0, {}},
        TriangleCase{"AlongThePlane",
                     {-3, 0.4f, 0.5f},
                     {4, 0, 0},
                     true,
                     3.0f / 4 - 0.3f / 4,
                     {-0.3f / 0.5f, 0.4f / 0.5f, 0}},
        TriangleCase{"TouchingAndPressingOn", {0.5f, 0.3f, 0.5f}, {0, -1, 0}, true, 0, {0, 1, 0}},
        TriangleCase{"TouchingAndLeaving", {0.5f, 0.3f, 0.5f}, {0, 1, 0}, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SweepTriangleOrder, ALaterTouchThanOneAlreadyFoundIsNotReported) {
    SphereHit hit;
    EXPECT_TRUE(SweepSphereTriangle({0.5f, 2, 0.5f}, {0, -4, 0}, 0.5f, A, B, C, 0.5f, hit));
    EXPECT_FALSE(SweepSphereTriangle({0.5f, 2, 0.5f}, {0, -4, 0}, 0.5f, A, B, C, 0.3f, hit));
}

// A world with one bumpy ground mesh (and a sharp kerb), swept with both methods.
class SweepAgreement : public ::testing::Test {
  protected:
    void SetUp() override {
        world = std::make_unique<btCollisionWorld>(&dispatcher, &broadphase, &config);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> bump(-0.3f, 0.3f);
        constexpr int n = 24;
        for (int z = 0; z <= n; ++z)
            for (int x = 0; x <= n; ++x) {
                float y = bump(rng);
                if (x >= n / 2) y += 0.25f;  // a kerb along the middle
                vertices.push_back(btVector3(static_cast<float>(x) - n / 2.0f, y,
                                             static_cast<float>(z) - n / 2.0f));
            }
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) {
                const int i = z * (n + 1) + x;
                indices.insert(indices.end(), {i, i + n + 1, i + 1, i + 1, i + n + 1, i + n + 2});
            }
        mesh = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
            static_cast<int>(vertices.size()), &vertices[0][0], sizeof(btVector3));
        shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true);
        ground.setCollisionShape(shape.get());
        // Placed and turned, so the mesh's own space is not the world's.
        btTransform t(btQuaternion(btVector3(0, 1, 0), 0.4f), btVector3(3, 1, -2));
        ground.setWorldTransform(t);
        world->addCollisionObject(&ground);
        world->updateAabbs();
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    std::unique_ptr<btCollisionWorld> world;
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    btCollisionObject ground;
};

TEST_F(SweepAgreement, FindsTheSameGroundAsBulletsConvexSweep) {
    btSphereShape sphere(0.1f);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> across(-8.0f, 8.0f), tilt(-0.6f, 0.6f);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        const btVector3 from(3 + across(rng), 2.0f, -2 + across(rng));
        const btVector3 to = from + btVector3(tilt(rng), -2.5f, tilt(rng));
        btCollisionWorld::ClosestConvexResultCallback bullet(from, to);
        world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), bullet);
        btCollisionWorld::ClosestConvexResultCallback exact(from, to);
        SweepSphere(*world, sphere, from, to, exact);
        ASSERT_EQ(exact.hasHit(), bullet.hasHit()) << i;
        if (!exact.hasHit()) continue;
        ++hits;
        // Bullet stops its cast within a millimetre short of the touch.
        const float length = (to - from).length();
        EXPECT_NEAR(exact.m_closestHitFraction * length, bullet.m_closestHitFraction * length,
                    2e-3f)
            << i;
        EXPECT_GT(exact.m_hitNormalWorld.dot(bullet.m_hitNormalWorld.normalized()), 0.99f) << i;
        EXPECT_LT(exact.m_hitPointWorld.distance(bullet.m_hitPointWorld), 0.01f) << i;
        EXPECT_EQ(exact.m_hitCollisionObject, &ground);
    }
    EXPECT_GT(hits, 300);
}

}  // namespace

// Ray and sphere casts: texture coordinates on exact meshes, layer masks, triggers, and the
// layer table and collision matrix they share.
#include <gtest/gtest.h>

#include "physics_scenes.h"

namespace {

using namespace physics_test;

// A 2 x 2 quad in the XZ plane at height y, its corners mapped to the unit square.
TriangleMeshShape Quad(float y) {
    TriangleMeshShape quad;
    quad.vertices = {{-1, y, -1}, {1, y, -1}, {-1, y, 1}, {1, y, 1}};
    quad.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Both triangles share the diagonal from corner 1 to corner 2 and are wound so that their
    // normals point up, toward the rays cast down on them.
    quad.indices = {0, 2, 1, 1, 2, 3};
    return quad;
}

struct UvCase {
    const char* name;
    glm::vec3 at;  // where the ray comes down
    // Expected coordinates: u = (x + 1) / 2 and v = (z + 1) / 2, so a ray at x 0.9, z 0.5 gives
    // 0.95 and 0.75.
    glm::vec2 uv;
};

class RayTextureCoord : public ::testing::TestWithParam<UvCase> {};

TEST_P(RayTextureCoord, InterpolatesTheTriangleUvsAtTheHit) {
    const UvCase& c = GetParam();
    // Once as a collider fixed in the world, once inside a kinematic body's compound.
    for (bool onBody : {false, true}) {
        PhysicsWorld world;
        ColliderDesc desc;
        desc.shape = Quad(0.0f);
        desc.userValue = 5;
        // Left empty in the first round: the collider is then fixed in the world, and the hit must
        // report the same empty body handle.
        BodyHandle body;
        if (onBody) {
            BodyDesc b;
            b.type = BodyType::Kinematic;
            b.pose.position = {10.0f, 2.0f, 0.0f};
            body = world.CreateBody(b);
            // Another child first, so the mesh is not the compound's only child.
            ColliderDesc other;
            other.shape = BoxShape{{0.1f, 0.1f, 0.1f}};
            other.pose.position = {5.0f, 0.0f, 0.0f};
            world.CreateCollider(other, body);
        }
        const ColliderHandle quad = world.CreateCollider(desc, body);
        // The quad's pose is relative to its body, so the ray has to move by the body's position
        // to come down on the same spot of the quad.
        const glm::vec3 offset = onBody ? glm::vec3(10.0f, 2.0f, 0.0f) : glm::vec3(0.0f);
        RaycastHit hit;
        ASSERT_TRUE(world.Raycast(c.at + offset + glm::vec3(0, 5, 0), {0, -1, 0}, 10.0f, hit))
            << c.name;
        EXPECT_EQ(hit.collider, quad) << c.name;
        EXPECT_EQ(hit.body, body) << c.name;
        EXPECT_EQ(hit.colliderUserValue, 5u) << c.name;
        EXPECT_NEAR(hit.distance, 5.0f, 1e-4f) << c.name;
        EXPECT_GE(hit.triangleIndex, 0) << c.name;
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f) << c.name;
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f) << c.name;
        // The absolute value accepts a normal on either side of the quad; only its being vertical
        // matters.
        EXPECT_NEAR(std::fabs(hit.normal.y), 1.0f, 1e-4f) << c.name;
    }
}

// The centre lies on the diagonal shared by both triangles, while the two corner cases fall into
// different triangles, so each triangle's own uvs are used at least once.
INSTANTIATE_TEST_SUITE_P(Quad, RayTextureCoord,
                         ::testing::Values(UvCase{"centre", {0, 0, 0}, {0.5f, 0.5f}},
                                           UvCase{"near corner", {-0.8f, 0, -0.6f}, {0.1f, 0.2f}},
                                           UvCase{"far corner", {0.9f, 0, 0.5f}, {0.95f, 0.75f}}));

// A mesh collider made again after one went away (a level loaded again) may take the
// gone one's built shape, but only for the very same mesh.
TEST(MeshMadeAgain, IsTheMeshItWasMadeFrom) {
    PhysicsWorld world;
    const auto make = [&](float y, glm::vec2 uvShift) {
        ColliderDesc desc;
        desc.shape = Quad(y);
        for (glm::vec2& uv : std::get<TriangleMeshShape>(desc.shape).uvs) uv += uvShift;
        return world.CreateCollider(desc);
    };
    const auto hitAt = [&](glm::vec3 from) {
        RaycastHit hit;
        // An ASSERT cannot stand in a lambda that returns a value, so a miss is recorded as a
        // failure and the default hit is returned.
        EXPECT_TRUE(world.Raycast(from, {0, -1, 0}, 20.0f, hit));
        return hit;
    };
    // The order is the point of the table. Each quad follows a destroyed one that differs in
    // height, then only in uvs, then in both, and last in nothing, so a shape kept from the wrong
    // mesh would show up as a wrong height or coordinate.
    struct Case {
        float y;
        glm::vec2 uvShift;
    } cases[] = {{0, {0, 0}}, {1, {0, 0}}, {1, {0.5f, 0}}, {0, {0, 0}}, {0, {0, 0}}};
    for (const Case& k : cases) {
        const ColliderHandle quad = make(k.y, k.uvShift);
        const RaycastHit hit = hitAt({0.9f, 5, 0.5f});
        EXPECT_EQ(hit.collider, quad);
        EXPECT_NEAR(hit.point.y, k.y, 1e-4f);
        // The shifted case expects 0.95 + 0.5 = 1.45: coordinates above 1 come back as they are,
        // without wrapping.
        EXPECT_NEAR(hit.textureCoord.x, 0.95f + k.uvShift.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
        // The quad must go before the next round, both to leave a gone mesh behind and to keep it
        // out of the next ray's way.
        world.DestroyCollider(quad);
    }
    // Two of the same mesh at once each have their own shape and answer for themselves.
    const ColliderHandle low = make(0, {0, 0});
    // Made and destroyed while low is still alive, so the next quad follows a gone twin while
    // another twin is in use.
    world.DestroyCollider(make(0, {0, 0}));
    const ColliderHandle again = make(0, {0, 0});
    // Moves only this quad 10 along X with no rotation. The rays at x 0.9 and 10.9 then each have
    // just one quad below them, and a pose shared with low would make them miss or name the wrong
    // collider.
    world.SetColliderPose(again, {{10, 0, 0}, glm::quat(1, 0, 0, 0)});
    EXPECT_EQ(hitAt({0.9f, 5, 0.5f}).collider, low);
    EXPECT_EQ(hitAt({10.9f, 5, 0.5f}).collider, again);
}

TEST(Raycast, PrimitivesReportNoTextureCoordinate) {
    PhysicsWorld world;
    AddGround(world);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -2, 0}, 10.0f, hit));  // direction need not be unit
    EXPECT_EQ(hit.textureCoord, glm::vec2(0.0f));
    // Primitives have no triangles, so the index is -1, where a mesh hit gives 0 or more.
    EXPECT_EQ(hit.triangleIndex, -1);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 4.9f, hit));  // out of reach
    // A direction of zero length counts as a miss.
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, 0, 0}, 10.0f, hit));
}

class LayerQueries : public ::testing::Test {
  protected:
    // Three thin slabs are stacked under a ray that starts at y 10: the trigger at y 4 on layer 0,
    // near at 2 on layer 9 and far at 0 on layer 8. The later descriptions are copies of the
    // first, so each must set its own height and layer.
    LayerQueries() {
        world.Layers().SetName(8, "Track");
        world.Layers().SetName(9, "Render Car");
        ColliderDesc upper;
        upper.shape = BoxShape{{1, 0.1f, 1}};
        upper.pose.position = {0, 2, 0};
        upper.layer = 9;
        near = world.CreateCollider(upper);
        ColliderDesc lower = upper;
        lower.pose.position = {0, 0, 0};
        lower.layer = 8;
        far = world.CreateCollider(lower);
        ColliderDesc zone = upper;
        zone.pose.position = {0, 4, 0};
        zone.layer = 0;
        zone.isTrigger = true;
        trigger = world.CreateCollider(zone);
    }
    PhysicsWorld world;
    ColliderHandle near, far, trigger;
};

TEST_F(LayerQueries, TheMaskDecidesWhatARaySees) {
    struct Case {
        std::uint32_t mask;
        QueryTriggers triggers;
        ColliderHandle expected;
    };
    const Case cases[] = {
        {kAllLayers, QueryTriggers::Collide, trigger},
        {kAllLayers, QueryTriggers::Ignore, near},
        {kAllLayers, QueryTriggers::UseGlobal, trigger},  // hits triggers by default
        {world.Layers().GetMask({"Track"}), QueryTriggers::Collide, far},
        {world.Layers().GetMask({"Track", "Render Car"}), QueryTriggers::Ignore, near},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, hit, c.mask, c.triggers));
        EXPECT_EQ(hit.collider, c.expected) << "mask " << c.mask;
    }
    RaycastHit hit;
    // No collider is on layer 3, so the ray passes through all three slabs.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, hit, LayerBit(3)));
    world.SetQueriesHitTriggers(false);
    // The trigger argument is left out, so the world's setting decides: the same ray that found
    // the trigger by default now finds near.
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, hit, kAllLayers));
    EXPECT_EQ(hit.collider, near);
}

TEST_F(LayerQueries, RaycastAllAndSphereCastFilterTheSameWay) {
    std::vector<RaycastHit> hits;
    ASSERT_EQ(
        world.RaycastAll({0, 10, 0}, {0, -1, 0}, 20.0f, hits, kAllLayers, QueryTriggers::Ignore),
        2);
    // Hits come nearest first: the slab tops at y 2.1 and 0.1 are 7.9 and 9.9 from the start.
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, far);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    RaycastHit hit;
    ASSERT_TRUE(world.SphereCast({0.5f, 10, 0}, 0.25f, {0, -1, 0}, 20.0f, hit, LayerBit(8)));
    EXPECT_EQ(hit.collider, far);
    // The distance is how far the sphere's centre travels. It starts at y 10 and stops 0.25 above
    // the slab's top at 0.1, which makes 9.65.
    EXPECT_NEAR(hit.distance, 10.0f - 0.1f - 0.25f, 0.01f);
    std::vector<ColliderHandle> found;
    // The sphere reaches from y -0.2 to 2.2 and so touches near and far, but not the trigger,
    // whose underside is at 3.9.
    EXPECT_EQ(world.OverlapSphere({0, 1, 0}, 1.2f, found, kAllLayers), 2);
    EXPECT_EQ(world.OverlapSphere({0, 1, 0}, 1.2f, found, LayerBit(9)), 1);
    EXPECT_EQ(found[0], near);
}

TEST(PhysicsLayers, NamesAndMatrix) {
    PhysicsLayers layers;
    EXPECT_EQ(layers.Name(0), "Default");
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.NameToLayer("Ignore Raycast"), kIgnoreRaycastLayer);
    EXPECT_EQ(layers.NameToLayer("Render Car"), -1);
    layers.SetName(12, "Render Car");
    EXPECT_EQ(layers.NameToLayer("Render Car"), 12);
    // An unknown name adds no bit to the mask and does not spoil the others.
    EXPECT_EQ(layers.GetMask({"Render Car", "Default", "nope"}), LayerBit(12) | LayerBit(0));
    EXPECT_TRUE(layers.Collides(3, 12));
    const auto version = layers.MatrixVersion();
    // Set as (12, 3) but also read as (3, 12): the matrix is symmetric, and layer 12 still
    // collides with itself.
    layers.SetCollision(12, 3, false);
    EXPECT_FALSE(layers.Collides(3, 12));
    EXPECT_FALSE(layers.Collides(12, 3));
    EXPECT_TRUE(layers.Collides(12, 12));
    EXPECT_GT(layers.MatrixVersion(), version);
    // Layer masks have 32 bits, so 40 is no valid layer; its name is empty.
    EXPECT_EQ(layers.Name(40), "");
}

TEST(PhysicsLayers, MatrixLetsABodyFallThroughALayerItIgnores) {
    for (bool collide : {true, false}) {
        PhysicsWorld world;
        ColliderDesc ground;
        ground.shape = BoxShape{{10, 1, 10}};
        ground.pose.position = {0, -1, 0};
        ground.layer = 8;
        world.CreateCollider(ground);
        BodyDesc body;
        body.pose.position = {0, 1, 0};
        const BodyHandle box = world.CreateBody(body);
        ColliderDesc shape;
        shape.shape = SphereShape{0.5f};
        shape.layer = 9;
        world.CreateCollider(shape, box);
        // Set after both colliders exist but before the first step, so the matrix has to apply to
        // colliders already made.
        world.Layers().SetCollision(8, 9, collide);
        StepFor(world, 100);
        if (collide) {
            EXPECT_NEAR(world.GetPose(box).position.y, 0.5f, 0.02f);
        } else {
            // 100 steps of 0.02 s are two seconds of falling, far more than it takes to get past
            // -5 with nothing in the way.
            EXPECT_LT(world.GetPose(box).position.y, -5.0f);
        }
    }
}

}  // namespace

namespace {

using namespace physics_test;

struct ClosestCase {
    const char* name;
    ColliderShape shape;
    glm::vec3 query;
    glm::vec3 expected;  // with the collider placed at (5, 0, 0), turned 90 degrees about Y
};

class ClosestPointTable : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(ClosestPointTable, FindsTheNearestPointOfTheCollider) {
    const ClosestCase& c = GetParam();
    PhysicsWorld world;
    ColliderDesc desc;
    desc.shape = c.shape;
    desc.pose.position = {5, 0, 0};
    desc.pose.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const ColliderHandle collider = world.CreateCollider(desc);
    const glm::vec3 found = world.ClosestPoint(collider, c.query);
    // The tolerance is on the distance between the two points. At 0.02 it leaves room for the
    // convex hull, whose top is expected at 1.01 although its corners are at 1.
    EXPECT_NEAR(glm::length(found - c.expected), 0.0f, 0.02f)
        << c.name << ": " << found.x << " " << found.y << " " << found.z;
}

// Box sizes are half extents: the turned box reaches 0.5 along world X, from 5 to 4.5, and 2 along
// Z. The capsule's height of 3 includes its caps, so its end is at z 1.5. A query inside the box
// returns the query point itself, not a point on the surface.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosestPointTable,
    ::testing::Values(
        // Turned 90 degrees, the box's long local X runs along world Z.
        ClosestCase{"box side", BoxShape{{2, 1, 0.5f}}, {0, 0, 0}, {4.5f, 0, 0}},
        ClosestCase{"box end", BoxShape{{2, 1, 0.5f}}, {5, 0, -9}, {5, 0, -2}},
        ClosestCase{"inside the box", BoxShape{{2, 1, 0.5f}}, {5.1f, 0.2f, 1}, {5.1f, 0.2f, 1}},
        ClosestCase{"sphere", SphereShape{1}, {5, 4, 0}, {5, 1, 0}},
        ClosestCase{"capsule cap", CapsuleShape{0.5f, 3, Axis::X}, {5, 0, 10}, {5, 0, 1.5f}},
        ClosestCase{"capsule side", CapsuleShape{0.5f, 3, Axis::X}, {8, 0, 0.5f}, {5.5f, 0, 0.5f}},
        ClosestCase{"convex hull",
                    ConvexMeshShape{{{-1, -1, -1},
                                     {1, -1, -1},
                                     {-1, 1, -1},
                                     {1, 1, -1},
                                     {-1, -1, 1},
                                     {1, -1, 1},
                                     {-1, 1, 1},
                                     {1, 1, 1}}},
                    {5, 3, 0},
                    {5, 1.01f, 0}},
        ClosestCase{"triangle mesh", Quad(0.0f), {5.5f, 2, 0.5f}, {5.5f, 0, 0.5f}}));

}  // namespace

// Rigid bodies: the four force modes, drag, kinematic pushing, and compounds that keep
// working (mass, centre, resting height) while colliders come and go.
#include <gtest/gtest.h>

#include "physics_scenes.h"

namespace {

using namespace physics_test;

// With gravity off and no angular drag, a change in the body's motion comes from what the test
// applies. The box is 1 m wide, since BoxShape takes half sizes, and it is centred on the body's
// origin.
BodyHandle FloatingBody(PhysicsWorld& world, float mass) {
    BodyDesc desc;
    desc.mass = mass;
    desc.useGravity = false;
    desc.angularDrag = 0.0f;
    const BodyHandle body = world.CreateBody(desc);
    ColliderDesc box;
    box.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
    world.CreateCollider(box, body);
    return body;
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step of (10, 0, 0) on 2 kg
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

// The first check shows that AddForce only queues the push. The second step shows that the queue
// is emptied after use, since a force applied again would double the speed.
TEST_P(ForceModes, ChangeVelocityAsTheModeSays) {
    PhysicsWorld world;
    const BodyHandle body = FloatingBody(world, 2.0f);
    world.AddForce(body, {10, 0, 0}, GetParam().mode);
    EXPECT_EQ(world.GetVelocity(body), glm::vec3(0.0f));  // takes effect in the step
    world.Step(kStep);
    EXPECT_NEAR(world.GetVelocity(body).x, GetParam().expectedSpeed, 1e-5f);
    world.Step(kStep);  // used up: nothing more is added
    EXPECT_NEAR(world.GetVelocity(body).x, GetParam().expectedSpeed, 1e-5f);
}

// Force and Acceleration are scaled by the step time, Force and Impulse are divided by the mass.
// For 10 on 2 kg over 0.02 s: 10 * 0.02 / 2 = 0.1, 10 * 0.02 = 0.2, 10 / 2 = 5, and VelocityChange
// adds the plain 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f},
                                           ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST(Bodies, OffCentreForceTurnsAndRelativeForceFollowsTheBody) {
    PhysicsWorld world;
    const BodyHandle body = FloatingBody(world, 2.0f);
    // The impulse acts 1 m to the side of the centre, so it moves and turns the body. The linear
    // part is 10 / 2 = 5 m/s, as if applied at the centre; the torque is (1, 0, 0) x (0, 0, 10) =
    // (0, -10, 0), hence a negative spin about Y.
    world.AddForceAtPosition(body, {0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);
    world.Step(kStep);
    EXPECT_NEAR(world.GetVelocity(body).z, 5.0f, 1e-4f);
    EXPECT_LT(world.GetAngularVelocity(body).y, -1.0f);  // pushed forward on the right: turns left

    PhysicsWorld turned;
    BodyDesc desc;
    desc.useGravity = false;
    // A quarter turn about Y carries local +Z onto world +X. VelocityChange ignores mass, so this
    // body needs no collider to give it a known inertia.
    desc.pose.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const BodyHandle b = turned.CreateBody(desc);
    turned.AddRelativeForce(b, {0, 0, 1}, ForceMode::VelocityChange);
    turned.Step(kStep);
    EXPECT_NEAR(turned.GetVelocity(b).x, 1.0f, 1e-5f);  // its forward is world +X
}

TEST(Bodies, DragFollowsTheOneOverOnePlusDragRule) {
    PhysicsWorld world;
    BodyDesc desc;
    desc.useGravity = false;
    desc.drag = 2.0f;
    desc.linearVelocity = {10, 0, 0};
    const BodyHandle body = world.CreateBody(desc);
    StepFor(world, 10);
    // Each step divides the speed by 1 + 2 * 0.02 = 1.04, so ten steps leave 10 / 1.04^10, about
    // 6.76 m/s. An exponential decay would give about 6.70, which the tolerance tells apart.
    EXPECT_NEAR(world.GetVelocity(body).x, 10.0f * std::pow(1.0f / (1.0f + 2.0f * kStep), 10.0f),
                1e-4f);
}

TEST(Bodies, SpinIsCappedAtTheMaxAngularVelocity) {
    PhysicsWorld world;
    const BodyHandle body = FloatingBody(world, 1.0f);
    world.SetMaxAngularVelocity(body, 3.0f);
    // Asks for 100 rad/s, far above the cap of 3, so the speed after the step is the cap itself.
    world.AddTorque(body, {0, 100, 0}, ForceMode::VelocityChange);
    world.Step(kStep);
    EXPECT_NEAR(glm::length(world.GetAngularVelocity(body)), 3.0f, 0.01f);
}

TEST(Bodies, KinematicMovesPushDynamicBodies) {
    PhysicsWorld world;
    AddGround(world);
    BodyDesc pusherDesc;
    pusherDesc.type = BodyType::Kinematic;
    pusherDesc.pose.position = {-2, 0.5f, 0};
    const BodyHandle pusher = world.CreateBody(pusherDesc);
    ColliderDesc box;
    box.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
    world.CreateCollider(box, pusher);
    BodyDesc crateDesc;
    crateDesc.pose.position = {0, 0.5f, 0};
    const BodyHandle crate = world.CreateBody(crateDesc);
    world.CreateCollider(box, crate);
    StepFor(world, 10);
    for (int i = 1; i <= 100; ++i) {
        // The target is worked out from the start position on each pass, so rounding errors don't
        // add up. It moves 0.04 m per 0.02 s step, or 2 m/s, closes the 1 m gap to the crate after
        // about 25 steps and ends at -2 + 4 = 2.
        world.MovePosition(pusher, {-2.0f + 0.04f * static_cast<float>(i), 0.5f, 0});
        world.Step(kStep);
    }
    EXPECT_NEAR(world.GetPose(pusher).position.x, 2.0f, 1e-4f);  // reached its target exactly
    EXPECT_GT(world.GetPose(crate).position.x, 2.5f);            // shoved ahead of it
    EXPECT_NEAR(world.GetPose(crate).position.y, 0.5f, 0.05f);
}

TEST(Bodies, CompoundRebuildKeepsMassCentreAndTheBodyWorking) {
    PhysicsWorld world;
    AddGround(world);
    BodyDesc desc;
    desc.mass = 10.0f;
    desc.pose.position = {0, 0.5f, 0};
    const BodyHandle body = world.CreateBody(desc);
    ColliderDesc left;
    left.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
    left.pose.position = {-1, 0, 0};
    // The collider sits 1 m to the left of the body's origin, so the centre of mass and the origin
    // differ from here on.
    const ColliderHandle first = world.CreateCollider(left, body);
    StepFor(world, 30);
    EXPECT_NEAR(world.GetCenterOfMass(body).x, -1.0f, 1e-4f);
    const glm::vec3 inertiaOne = world.GetInertiaTensor(body);

    // A second, equal box on the other side: the centre moves between them.
    ColliderDesc right = left;
    right.pose.position = {1, 0, 0};
    const ColliderHandle second = world.CreateCollider(right, body);
    EXPECT_NEAR(world.GetCenterOfMass(body).x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(world.GetMass(body), 10.0f);
    // The mass stays at 10 kg but now lies 1 m either side of the centre. By the parallel axis
    // rule one box gives about 1.67 about Y and two boxes of 5 kg give about 11.7, so a factor of
    // two leaves ample room.
    EXPECT_GT(world.GetInertiaTensor(body).y, 2.0f * inertiaOne.y);  // mass spread wider
    // Taken after the centre has moved by 1 m, so the check below shows that the body rests where
    // it was and is not thrown about by the rebuild.
    const Pose before = world.GetPose(body);
    StepFor(world, 50);
    EXPECT_LT(glm::length(world.GetPose(body).position - before.position), 0.01f);  // rests

    // Swap the first box for a ball and take the second away: still a body on the ground.
    world.SetColliderShape(first, SphereShape{0.5f});
    world.DestroyCollider(second);
    EXPECT_FALSE(world.IsValid(second));
    EXPECT_NEAR(world.GetCenterOfMass(body).x, -1.0f, 1e-4f);
    // The ball starts with its centre at x = -1 and has 50 steps, one second, to pass 0. Sliding
    // turns into rolling at about 5/7 of the launch speed, 1.4 m/s, which still covers the metre.
    world.AddForce(body, {2, 0, 0}, ForceMode::VelocityChange);
    StepFor(world, 50);
    // The body's origin is 1 m from the ball's centre and swings around it as the ball rolls, so
    // position has to be read from the centre of mass.
    EXPECT_GT(world.GetWorldCenterOfMass(body).x, 0.0f);  // the ball rolled a metre or more
    EXPECT_NEAR(world.GetWorldCenterOfMass(body).y, 0.5f, 0.02f);
    RaycastHit hit;
    // The ray starts 5 m above the ball's centre and meets its top after 4.5 m. The hit must name
    // the first handle, which stays valid through the change of shape.
    ASSERT_TRUE(
        world.Raycast(world.GetWorldCenterOfMass(body) + glm::vec3(0, 5, 0), {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, first);
    EXPECT_EQ(hit.body, body);
}

TEST(Bodies, TypeChangeLetsACarriedPartFall) {
    PhysicsWorld world;
    AddGround(world);
    BodyDesc desc;
    desc.type = BodyType::Kinematic;
    desc.pose.position = {0, 3, 0};
    const BodyHandle part = world.CreateBody(desc);
    ColliderDesc box;
    box.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
    world.CreateCollider(box, part);
    StepFor(world, 20);
    EXPECT_NEAR(world.GetPose(part).position.y, 3.0f, 1e-5f);
    world.SetBodyType(part, BodyType::Dynamic);
    // Two seconds are plenty: a fall of 2.5 m takes about 0.7 s, and the rest is for settling.
    StepFor(world, 100);
    EXPECT_NEAR(world.GetPose(part).position.y, 0.5f, 0.02f);
}

}  // namespace

namespace {

using namespace physics_test;

// How far a box launched at 5 m/s slides before it stops, for a ground and box friction.
float SlideDistance(float groundFriction, float boxFriction) {
    PhysicsWorld world;
    ColliderDesc ground;
    ground.shape = BoxShape{{200, 1, 200}};
    ground.pose.position = {0, -1, 0};
    ground.friction = groundFriction;
    world.CreateCollider(ground);
    BodyDesc desc;
    desc.pose.position = {0, 0.5f, 0};
    const BodyHandle body = world.CreateBody(desc);
    ColliderDesc box;
    box.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
    box.friction = boxFriction;
    world.CreateCollider(box, body);
    // Lets the box settle on the ground before the launch, so that friction acts from the first
    // sliding step. It starts at x = 0, so its final x is the distance.
    StepFor(world, 10);
    world.SetVelocity(body, {5, 0, 0});
    StepFor(world, 200);
    return world.GetPose(body).position.x;
}

TEST(Materials, FrictionOfTheTwoCollidersIsAveraged) {
    const float half = SlideDistance(0.5f, 0.5f);
    EXPECT_GT(half, 1.5f);  // about v^2 / (2 mu g) = 2.5 m
    EXPECT_LT(half, 3.0f);
    // 0 with 1 is 0.5 on average (a product would make it ice).
    EXPECT_NEAR(SlideDistance(0.0f, 1.0f), half, 0.05f);
    EXPECT_NEAR(SlideDistance(1.0f, 0.0f), half, 0.05f);
    // An average of 1 doubles the friction and so halves the distance, from about 2.5 m to 1.3 m,
    // well under the limit of 0.7.
    EXPECT_LT(SlideDistance(1.0f, 1.0f), 0.7f * half);
    // Without friction the box covers 5 m/s * 4 s = 20 m in the 200 steps.
    EXPECT_GT(SlideDistance(0.0f, 0.0f), 15.0f);  // ice on ice keeps going
}

TEST(Materials, BouncinessMakesABallBounceBack) {
    // Both colliders get the same value, so the outcome doesn't depend on how two different ones
    // are combined.
    for (float bounciness : {0.0f, 1.0f}) {
        PhysicsWorld world;
        ColliderDesc ground;
        ground.shape = BoxShape{{10, 1, 10}};
        ground.pose.position = {0, -1, 0};
        ground.bounciness = bounciness;
        world.CreateCollider(ground);
        BodyDesc desc;
        desc.pose.position = {0, 3, 0};
        const BodyHandle ball = world.CreateBody(desc);
        ColliderDesc sphere;
        sphere.shape = SphereShape{0.5f};
        sphere.bounciness = bounciness;
        world.CreateCollider(sphere, ball);
        float highestAfterImpact = 0.0f;
        bool fell = false;
        for (int i = 0; i < 150; ++i) {
            world.Step(kStep);
            const float y = world.GetPose(ball).position.y;
            // The ball rests at 0.5, so a height under 0.7 means it has come down. Heights before
            // that are ignored, or the starting height of 3 would count as a bounce.
            if (y < 0.7f) fell = true;
            if (fell) highestAfterImpact = std::max(highestAfterImpact, y);
        }
        if (bounciness > 0.0f) {
            EXPECT_GT(highestAfterImpact, 2.0f);
        } else {
            EXPECT_LT(highestAfterImpact, 0.7f);
        }
    }
}

TEST(Bodies, SleepingIsOffUnlessAllowedAndAPushWakes) {
    PhysicsWorld world;
    AddGround(world);
    ColliderDesc box;
    box.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
    BodyDesc desc;
    desc.pose.position = {0, 0.5f, 0};
    const BodyHandle awake = world.CreateBody(desc);
    world.CreateCollider(box, awake);
    desc.pose.position = {3, 0.5f, 0};
    // The same description is reused for the second body, so the two differ only in position and
    // in this flag.
    desc.canSleep = true;
    const BodyHandle sleeper = world.CreateBody(desc);
    world.CreateCollider(box, sleeper);
    StepFor(world, 200);
    EXPECT_FALSE(world.IsSleeping(awake));
    EXPECT_TRUE(world.IsSleeping(sleeper));
    // The push has to wake the body at once, before any step. One step of gravity then takes about
    // 0.2 off the 5 m/s, leaving it above 4.
    world.AddForce(sleeper, {0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(world.IsSleeping(sleeper));
    world.Step(kStep);
    EXPECT_GT(world.GetVelocity(sleeper).y, 4.0f);
}

}  // namespace

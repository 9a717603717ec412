// Hinges: held to the world, re-attached to a moving body at run time (a car panel coming
// loose), limits and motor.
#include <gtest/gtest.h>

#include "physics_scenes.h"

namespace {

using namespace physics_test;

class HingeTest : public ::testing::Test {
  protected:
    HingeTest() {
        world.SetGravity({0, -9.81f, 0});
        BodyDesc carDesc;
        carDesc.type = BodyType::Kinematic;
        carDesc.pose.position = {0, 2, 0};
        car = world.CreateBody(carDesc);
        ColliderDesc carBox;
        carBox.shape = BoxShape{{1, 0.5f, 2}};
        world.CreateCollider(carBox, car);

        BodyDesc panelDesc;
        panelDesc.pose.position = {1.6f, 2, 0};
        panelDesc.mass = 5.0f;
        panel = world.CreateBody(panelDesc);
        ColliderDesc panelBox;
        panelBox.shape = BoxShape{{0.4f, 0.05f, 0.4f}};
        world.CreateCollider(panelBox, panel);
    }

    HingeDesc PanelHinge() const {
        HingeDesc h;
        h.body = panel;
        h.anchor = {-0.45f, 0, 0};  // the panel's edge next to the car
        h.axis = {0, 0, 1};
        return h;
    }

    glm::vec3 AnchorInWorld() const {
        const Pose p = world.GetPose(panel);
        return p.position + p.rotation * PanelHinge().anchor;
    }

    PhysicsWorld world;
    BodyHandle car, panel;
};

TEST_F(HingeTest, ConnectedBodyCanChangeWhileRunning) {
    const HingeHandle hinge = world.CreateHinge(PanelHinge());
    ASSERT_TRUE(world.IsValid(hinge));
    EXPECT_EQ(world.GetHingeConnectedBody(hinge), BodyHandle{});
    const glm::vec3 start = AnchorInWorld();
    StepFor(world, 50);
    // Held to the world: it swings down about its edge, which stays put.
    EXPECT_LT(glm::length(AnchorInWorld() - start), 0.02f);
    EXPECT_LT(world.GetPose(panel).position.y, 1.9f);

    world.SetHingeConnectedBody(hinge, car);
    EXPECT_EQ(world.GetHingeConnectedBody(hinge), car);
    const glm::vec3 reattached = AnchorInWorld();
    EXPECT_LT(glm::length(reattached - start), 0.02f);  // reconnecting moves nothing
    // The car drives 4 m along +Z; the loose panel comes along on its hinge.
    for (int i = 1; i <= 100; ++i) {
        world.MovePosition(car, {0, 2, 0.04f * static_cast<float>(i)});
        world.Step(kStep);
    }
    EXPECT_NEAR(AnchorInWorld().z, reattached.z + 4.0f, 0.05f);
    EXPECT_NEAR(AnchorInWorld().x, reattached.x, 0.05f);

    // The car goes away: the hinge holds to the world where it is.
    world.DestroyBody(car);
    ASSERT_TRUE(world.IsValid(hinge));
    EXPECT_EQ(world.GetHingeConnectedBody(hinge), BodyHandle{});
    const glm::vec3 left = AnchorInWorld();
    StepFor(world, 50);
    EXPECT_LT(glm::length(AnchorInWorld() - left), 0.02f);
}

TEST_F(HingeTest, LimitsStopTheSwingAndAMotorTurnsIt) {
    HingeDesc limited = PanelHinge();
    limited.limits = {true, -30.0f, 30.0f};
    const HingeHandle hinge = world.CreateHinge(limited);
    StepFor(world, 100);
    EXPECT_NEAR(std::fabs(world.GetHingeAngle(hinge)), 30.0f, 3.0f);

    world.SetHingeLimits(hinge, {});
    world.SetHingeMotor(hinge, {true, 90.0f, 500.0f});
    world.SetGravity({0, 0, 0});
    const float before = world.GetHingeAngle(hinge);
    StepFor(world, 25);
    EXPECT_NEAR(world.GetHingeVelocity(hinge), 90.0f, 5.0f);
    EXPECT_NEAR(world.GetHingeAngle(hinge) - before, 45.0f, 5.0f);  // turning the way it says

    // A damped spring then pulls it to its target angle and holds it there.
    world.SetHingeMotor(hinge, {});
    world.SetHingeSpring(hinge, {true, 50.0f, 5.0f, 10.0f});
    StepFor(world, 250);
    EXPECT_NEAR(world.GetHingeAngle(hinge), 10.0f, 1.0f);
    EXPECT_NEAR(world.GetHingeVelocity(hinge), 0.0f, 1.0f);
    world.DestroyHinge(hinge);
    EXPECT_FALSE(world.IsValid(hinge));
}

}  // namespace

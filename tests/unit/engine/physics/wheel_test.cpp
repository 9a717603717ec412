// The wheel on its own terms: rest height, braking, driving and cornering grip, all at the
// game's 0.02 s step.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "physics_scenes.h"

namespace {

using namespace physics_test;

class WheelTest : public ::testing::Test {
  protected:
    WheelTest() { AddGround(world); }
    PhysicsWorld world;
};

TEST_F(WheelTest, CarSettlesAtTheSuspensionTargetWithinMillimetres) {
    TestCar car = AddCar(world, {0.0f, 0.6f, 0.0f});
    StepFor(world, 250);  // 5 s
    for (WheelHandle w : car.wheels) {
        ASSERT_TRUE(world.IsGrounded(w));
        const WheelDesc d = world.GetWheelDesc(w);
        EXPECT_NEAR(world.GetSuspensionCompression(w), d.targetPosition * d.suspensionDistance,
                    0.003f);
    }
    float sprung = 0.0f;
    for (WheelHandle w : car.wheels) sprung += world.GetSprungMass(w);
    EXPECT_NEAR(sprung, 1000.0f, 0.5f);
    EXPECT_LT(glm::length(world.GetVelocity(car.body)), 0.01f);
    // Standing still, nothing creeps over the next seconds.
    const glm::vec3 before = world.GetPose(car.body).position;
    StepFor(world, 150);
    EXPECT_LT(glm::length(world.GetPose(car.body).position - before), 0.005f);
}

TEST_F(WheelTest, SettlesAtTheTargetWhateverTheSpringRate) {
    for (float spring : {20000.0f, 70000.0f, 150000.0f}) {
        PhysicsWorld w;
        AddGround(w);
        TestCar car = AddCar(w, {0.0f, 0.6f, 0.0f}, {0.0f, 0.2f, 0.3f});
        for (WheelHandle wheel : car.wheels) {
            WheelDesc d = w.GetWheelDesc(wheel);
            d.spring = spring;
            d.targetPosition = 0.5f;
            w.SetWheelDesc(wheel, d);
        }
        StepFor(w, 300);
        for (WheelHandle wheel : car.wheels)
            EXPECT_NEAR(w.GetSuspensionCompression(wheel), 0.1f, 0.003f) << "spring " << spring;
    }
}

TEST_F(WheelTest, LockedBrakeStopsTheSpinAndNeverReversesIt) {
    for (float direction : {1.0f, -1.0f}) {
        PhysicsWorld w;
        AddGround(w);
        TestCar car = AddCar(w, {0.0f, 0.5f, 0.0f});
        StepFor(w, 50);
        w.SetVelocity(car.body, {0.0f, 0.0f, 15.0f * direction});
        for (WheelHandle wheel : car.wheels) w.SetBrakeTorque(wheel, 0.0f);
        StepFor(w, 10);
        ASSERT_GT(w.GetRpm(car.wheels[2]) * direction, 100.0f);  // rolling with the car
        // The game's handbrake: the largest float on the rear wheels.
        w.SetBrakeTorque(car.wheels[2], 3.4028235e38f);
        w.SetBrakeTorque(car.wheels[3], 3.4028235e38f);
        for (int i = 0; i < 400; ++i) {
            w.Step(kStep);
            for (int k : {2, 3}) {
                ASSERT_EQ(w.GetRpm(car.wheels[k]), 0.0f) << "step " << i;
                WheelGroundHit hit;
                if (w.GetGroundHit(car.wheels[k], hit) &&
                    std::fabs(w.GetVelocity(car.body).z) > 1.0f) {
                    EXPECT_LT(hit.forwardSlip * direction, 0.0f);  // skidding, not spinning
                }
            }
            ASSERT_TRUE(std::isfinite(w.GetPose(car.body).position.z));
        }
        // Sliding on locked rear tyres brings the car to a stop.
        EXPECT_LT(std::fabs(w.GetVelocity(car.body).z), 0.2f);
    }
}

TEST_F(WheelTest, MotorTorqueDrivesTheCarForwardGripLimited) {
    TestCar car = AddCar(world, {0.0f, 0.5f, 0.0f});
    StepFor(world, 50);
    world.SetMotorTorque(car.wheels[2], 5000.0f);
    world.SetMotorTorque(car.wheels[3], 5000.0f);
    StepFor(world, 150);  // 3 s
    const float speed = world.GetVelocity(car.body).z;
    // Two driven wheels carry about half the weight; grip stays under 1 g on them.
    EXPECT_GT(speed, 3.0f);
    EXPECT_LT(speed, 0.5f * 9.81f * 3.0f + 0.5f);
    EXPECT_GT(world.GetRpm(car.wheels[2]), 0.0f);
    const Pose pose = world.GetPose(car.body);
    EXPECT_NEAR(pose.position.x, 0.0f, 0.05f);  // straight ahead
}

TEST_F(WheelTest, FullSteerAtSpeedSlidesAllFourWheels) {
    TestCar car = AddCar(world, {0.0f, 0.5f, 0.0f});
    StepFor(world, 50);
    world.SetVelocity(car.body, {0.0f, 0.0f, 25.0f});
    StepFor(world, 5);
    world.SetSteerAngle(car.wheels[0], 30.0f);
    world.SetSteerAngle(car.wheels[1], 30.0f);
    bool allSliding = false;
    for (int i = 0; i < 100 && !allSliding; ++i) {
        // The drive model also yaws the body 2 degrees a step at full steering.
        const Pose pose = world.GetPose(car.body);
        world.MoveRotation(car.body,
                           pose.rotation * glm::angleAxis(glm::radians(2.0f), glm::vec3(0, 1, 0)));
        world.Step(kStep);
        allSliding = true;
        for (WheelHandle w : car.wheels) {
            WheelGroundHit hit;
            allSliding = allSliding && world.GetGroundHit(w, hit) &&
                         std::fabs(hit.sidewaysSlip) > WheelFrictionCurve::Sideways().extremumSlip;
        }
    }
    EXPECT_TRUE(allSliding);
}

TEST(WheelOnASlope, FreeWheelsHoldTheParkedCarButRollFreelyOnceMoving) {
    // A 7 degree hill falling away along +Z, the car parked on it facing down.
    const float angle = glm::radians(7.0f);
    const glm::quat tilt = glm::angleAxis(angle, glm::vec3(1, 0, 0));
    PhysicsWorld world;
    ColliderDesc hill;
    hill.shape = BoxShape{{50.0f, 1.0f, 300.0f}};
    hill.pose = Pose{tilt * glm::vec3(0.0f, -1.0f, 0.0f), tilt};
    world.CreateCollider(hill);
    TestCar car = AddCar(world, tilt * glm::vec3(0.0f, 0.5f, 0.0f));
    world.SetPose(car.body, Pose{tilt * glm::vec3(0.0f, 0.5f, 0.0f), tilt});
    for (WheelHandle w : car.wheels) world.SetBrakeTorque(w, 0.0f);
    StepFor(world, 100);
    const glm::vec3 parked = world.GetPose(car.body).position;
    StepFor(world, 500);  // 10 s with no torque on any wheel
    EXPECT_LT(glm::length(world.GetPose(car.body).position - parked), 0.003f);
    EXPECT_LT(std::fabs(world.GetRpm(car.wheels[0])), 0.01f);

    // Pushed to a jog down the hill, it rolls on and gathers speed: g sin 7 is 1.2 m/s^2,
    // less 0.4 of drag and a little to spin the wheels up. A hold still acting would brake
    // the car at up to 1 g instead.
    const glm::vec3 downhill = tilt * glm::vec3(0.0f, 0.0f, 1.0f);
    world.SetVelocity(car.body, 3.0f * downhill);
    StepFor(world, 100);  // 2 s
    const float speed = glm::dot(world.GetVelocity(car.body), downhill);
    EXPECT_GT(speed, 3.0f + 2.0f * 0.6f);
    EXPECT_LT(speed, 3.0f + 2.0f * 9.81f * std::sin(angle));
    EXPECT_GT(world.GetRpm(car.wheels[0]), 100.0f);  // rolling, not sliding
}

TEST_F(WheelTest, WheelPoseFollowsSuspensionSteerAndSpin) {
    TestCar car = AddCar(world, {0.0f, 0.5f, 0.0f});
    StepFor(world, 100);
    world.SetSteerAngle(car.wheels[0], 30.0f);
    const Pose pose = world.GetWheelWorldPose(car.wheels[0]);
    const Pose body = world.GetPose(car.body);
    const WheelDesc d = world.GetWheelDesc(car.wheels[0]);
    const glm::vec3 expected =
        body.position +
        body.rotation *
            (d.localPosition -
             glm::vec3(0.0f, d.suspensionDistance - world.GetSuspensionCompression(car.wheels[0]),
                       0.0f));
    EXPECT_NEAR(glm::length(pose.position - expected), 0.0f, 1e-4f);
    // Steered 30 degrees to the right: the wheel's forward leans toward +X.
    const glm::vec3 forward = pose.rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(std::atan2(forward.x, forward.z), glm::radians(30.0f), 0.02f);
}

}  // namespace

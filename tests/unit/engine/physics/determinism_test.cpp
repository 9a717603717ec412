// The same inputs give the same simulation, bit for bit: a race replayed from its inputs
// must end exactly where it ended before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "physics_scenes.h"

namespace {

using namespace physics_test;

// Builds a fresh world on each call, so nothing carries over between runs, and drives it with
// inputs computed only from the step number and the car index. No clock or random source is read.
// The result is a flat list of 36 floats: 11 for each of the three cars, then the crate's
// position.
std::vector<float> RunRace(int steps) {
    PhysicsWorld world;
    AddMeshTrack(world, 20.0f, 600.0f, 60);
    std::vector<TestCar> cars;
    for (int i = 0; i < 3; ++i) cars.push_back(AddCar(world, {-6.0f + 6.0f * i, 0.6f, 0.0f}));
    BodyDesc crateDesc;
    crateDesc.pose.position = {0.0f, 0.5f, 40.0f};
    crateDesc.mass = 50.0f;
    const BodyHandle crate = world.CreateBody(crateDesc);
    ColliderDesc box;
    box.shape = BoxShape{{1, 0.5f, 1}};
    world.CreateCollider(box, crate);

    std::vector<float> trace;
    for (int step = 0; step < steps; ++step) {
        for (std::size_t c = 0; c < cars.size(); ++c) {
            const float t = static_cast<float>(step) * kStep;
            // The car index shifts the phase by one radian per car, so the three cars swing
            // through 25 degrees either way out of step and take different paths.
            const float steer = 25.0f * std::sin(0.7f * t + static_cast<float>(c));
            world.SetSteerAngle(cars[c].wheels[0], steer);
            world.SetSteerAngle(cars[c].wheels[1], steer);
            // Flips every 400 steps: steps 0 to 399 (8 s) drive forward, 400 to 799 push backward,
            // and so on.
            const float torque = (step / 400) % 2 == 0 ? 4000.0f : -1000.0f;
            world.SetMotorTorque(cars[c].wheels[2], torque);
            world.SetMotorTorque(cars[c].wheels[3], torque);
            // Brakes on for steps 451 to 499 of every 500, overlapping the motor torque.
            const float brake = step % 500 > 450 ? 3000.0f : 0.0f;
            for (WheelHandle w : cars[c].wheels) world.SetBrakeTorque(w, brake);
        }
        world.Step(kStep);
    }
    // The order matters to the test, which reads elements 0 and 2 as the first car's x and z.
    for (const TestCar& car : cars) {
        const Pose p = world.GetPose(car.body);
        trace.insert(trace.end(), {p.position.x, p.position.y, p.position.z, p.rotation.x,
                                   p.rotation.y, p.rotation.z, p.rotation.w});
        for (WheelHandle w : car.wheels) trace.push_back(world.GetRpm(w));
    }
    const Pose p = world.GetPose(crate);
    trace.insert(trace.end(), {p.position.x, p.position.y, p.position.z});
    return trace;
}

TEST(Determinism, ThreeThousandStepsReplayBitForBit) {
    const std::vector<float> first = RunRace(3000);
    const std::vector<float> second = RunRace(3000);
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats, as it tells 0.0 from -0.0. The size check
    // above must come first, or this could read past the shorter trace.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The race went somewhere (a frozen world would replay trivially).
    EXPECT_GT(std::fabs(first[2]) + std::fabs(first[0]), 20.0f);
    // Two runs that both ended in the same NaN bits would pass the byte comparison.
    for (float v : first) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace

// What one physics step of a race costs: three cars on four wheels each driving down a
// mesh track, stepped by our PhysicsWorld and, for comparison, by bare Bullet with the
// same bodies, shapes and wheel probes (no tyre model, events or layers).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "bare_bullet_world.h"
#include "engine/base/log.h"
#include "engine/physics/physics_world.h"
#include "summary.h"

namespace {

using namespace engine::physics;

constexpr float kStep = 0.02f;
constexpr int kCars = 3;
// Two seconds of driving, untimed, in which the cars drop onto the track and settle on their
// springs.
constexpr int kWarmUpSteps = 100;
// The cars drive one way, then back: they never run out of track however long the
// benchmark runs.
constexpr float kTrackLength = 16000.0f;
constexpr int kStepsEachWay = 1500;

// Direction of the push, not of travel: steps 0 to 1499 give 1, 1500 to 2999 give -1, and 3000 is
// 1 again. After a flip the car first has to slow down.
float DriveSign(int step) { return (step / kStepsEachWay) % 2 == 0 ? 1.0f : -1.0f; }

const glm::vec3 kChassisHalf{0.9f, 0.35f, 2.1f};
const glm::vec3 kChassisOffset{0.0f, 0.55f, 0.0f};
const glm::vec3 kCentreOfMass{0.0f, 0.2f, 0.0f};
// Front pair first, then rear, with +z forward. The radii below follow this order, and OurRace
// steers wheels 0 and 1 and drives 2 and 3.
const glm::vec3 kWheelAt[4] = {
    {-0.8f, 0.4f, 1.3f}, {0.8f, 0.4f, 1.3f}, {-0.8f, 0.4f, -1.3f}, {0.8f, 0.4f, -1.3f}};
const float kWheelRadius[4] = {0.335f, 0.335f, 0.37f, 0.37f};

TriangleMeshShape Track() {
    TriangleMeshShape mesh;
    const int tiles = 1600;
    const float tile = kTrackLength / tiles;
    // One more row than tiles, since neighbouring tiles share an edge: 1600 tiles of 10 m need
    // 1601 rows of two vertices, from z -8000 to 8000.
    for (int i = 0; i <= tiles; ++i) {
        const float z = -0.5f * kTrackLength + tile * static_cast<float>(i);
        const float y = 0.3f * std::sin(0.05f * z);  // gentle rises and dips
        mesh.vertices.push_back({-15.0f, y, z});
        mesh.vertices.push_back({15.0f, y, z});
    }
    for (int i = 0; i < tiles; ++i) {
        const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        // Tile 0 becomes 0, 2, 1 and 1, 2, 3. Both triangles wind so that their normals point up.
        mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
    }
    return mesh;
}

// Lanes at x -5, 0 and 5, halfway along the track so there is as much room ahead as behind. The
// height leaves the wheels clear of the ground at first.
Pose StartPose(int car) { return Pose{{-5.0f + 5.0f * static_cast<float>(car), 0.8f, 0.0f}, {}}; }

// Mass, shapes, wheel places, suspension travel, spring and damper repeat in BareRace; change them
// in both, or the ratio compares different cars.
struct OurRace {
    PhysicsWorld world;
    BodyHandle bodies[kCars];
    WheelHandle wheels[kCars][4];

    OurRace() {
        ColliderDesc track;
        track.shape = Track();
        world.CreateCollider(track);
        for (int c = 0; c < kCars; ++c) {
            BodyDesc body;
            body.pose = StartPose(c);
            body.mass = 1000.0f;
            // Equals the linear damping BareBulletWorld gives its bodies.
            body.drag = 0.1f;
            bodies[c] = world.CreateBody(body);
            ColliderDesc chassis;
            chassis.shape = BoxShape{kChassisHalf};
            chassis.pose.position = kChassisOffset;
            world.CreateCollider(chassis, bodies[c]);
            world.SetCenterOfMass(bodies[c], kCentreOfMass);
            for (int w = 0; w < 4; ++w) {
                WheelDesc wheel;
                wheel.localPosition = kWheelAt[w];
                wheel.radius = kWheelRadius[w];
                wheel.suspensionDistance = 0.2f;
                wheel.forceAppPointDistance = 0.1f;
                wheel.spring = 70000.0f;
                wheel.damper = 3500.0f;
                wheel.targetPosition = 0.1f;
                wheels[c][w] = world.CreateWheel(bodies[c], wheel);
            }
        }
    }

    void Step(int step) {
        for (int c = 0; c < kCars; ++c) {
            // A driver holding its lane: steer back toward the start line's x.
            const Pose pose = world.GetPose(bodies[c]);
            const glm::vec3 forward = pose.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
            const float drift = pose.position.x - StartPose(c).position.x;
            const float going =
                glm::dot(world.GetVelocity(bodies[c]), forward) >= 0.0f ? 1.0f : -1.0f;
            // Degrees from metres off the lane and from heading: 1 m of drift with forward.x 0.1
            // gives -2 - 4 = -6 going forward. In reverse the same wheel angle turns the car the
            // other way, so the heading term flips and the result is -2 + 4 = 2. The drift term
            // keeps its sign because turn and travel are both reversed.
            const float steer =
                std::clamp(-2.0f * drift - 40.0f * going * forward.x, -15.0f, 15.0f);
            world.SetSteerAngle(wheels[c][0], steer);
            world.SetSteerAngle(wheels[c][1], steer);
            world.SetMotorTorque(wheels[c][2], 1200.0f * DriveSign(step));
            world.SetMotorTorque(wheels[c][3], 1200.0f * DriveSign(step));
        }
        world.Step(kStep);
    }
};

struct BareRace {
    bench::BareBulletWorld world;

    BareRace() {
        world.AddStaticMesh(Track());
        for (int c = 0; c < kCars; ++c) {
            const int body = world.AddBoxBody(1000.0f, kChassisHalf, kChassisOffset, kCentreOfMass,
                                              StartPose(c));
            for (int w = 0; w < 4; ++w)
                world.AddWheelProbe(body, kWheelAt[w], kWheelRadius[w], 0.2f, 70000.0f, 3500.0f);
        }
    }
    void Step(int step) {
        // The car number serves as body index because a new world hands out 0, 1, 2 in the order
        // of the AddBoxBody calls. Nothing steers here; the probes' side grip holds the line.
        for (int c = 0; c < kCars; ++c) world.SetDriveForce(c, 3000.0f * DriveSign(step));
        world.Step(kStep);
    }
};

// Zero means not measured yet.
double g_ourNsPerStep = 0.0;
double g_bareNsPerStep = 0.0;

void Report() {
    // Both benchmarks call this, and the line comes out once both have a figure, whichever ran
    // first. If a filter leaves one out, there is no line and no division by zero.
    if (g_ourNsPerStep <= 0.0 || g_bareNsPerStep <= 0.0) return;
    char line[160];
    std::snprintf(line, sizeof line,
                  "physics-bench ns_per_step=%.0f bare_ns_per_step=%.0f step_ratio=%.2f",
                  g_ourNsPerStep, g_bareNsPerStep, g_ourNsPerStep / g_bareNsPerStep);
    bench::Summary(line);
}

// Race needs a default constructor and Step(int). Each call builds a new race, so both kinds start
// from the same state, and building and warm-up stay outside the clock.
template <typename Race>
double NsPerStep(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Race race;
    int step = 0;
    for (; step < kWarmUpSteps; ++step) race.Step(step);
    const auto start = std::chrono::steady_clock::now();
    // Counting goes on from the warm-up, so the drive flips at the same step numbers in both
    // races.
    for (auto _ : state) race.Step(step++);
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(state.iterations());
}

void BM_PhysicsWorldStep(benchmark::State& state) {
    // The library may call this several times while it looks for an iteration count; each call
    // overwrites the figure, so the last run's stands.
    g_ourNsPerStep = NsPerStep<OurRace>(state);
    Report();
}
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond);

void BM_BareBulletStep(benchmark::State& state) {
    g_bareNsPerStep = NsPerStep<BareRace>(state);
    Report();
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace

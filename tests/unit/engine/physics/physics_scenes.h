#pragma once
// Small scenes the physics tests share: flat ground, a mesh track and a car on four wheels
// set up like the game's arcade cars.
#include <array>

#include "engine/physics/physics_world.h"

namespace physics_test {

using namespace engine::physics;

inline constexpr float kStep = 0.02f;

// A thick box whose top face is the plane y = 0.
inline ColliderHandle AddGround(PhysicsWorld& world, float halfSize = 200.0f) {
    ColliderDesc ground;
    ground.shape = BoxShape{{halfSize, 1.0f, halfSize}};
    ground.pose.position = {0.0f, -1.0f, 0.0f};
    ground.userValue = 1;
    return world.CreateCollider(ground);
}

// A flat track of two triangles per tile along +Z, as level pieces are meshed.
inline ColliderHandle AddMeshTrack(PhysicsWorld& world, float halfWidth, float length, int tiles) {
    TriangleMeshShape mesh;
    const float tile = length / static_cast<float>(tiles);
    for (int i = 0; i <= tiles; ++i) {
        const float z = -10.0f + tile * static_cast<float>(i);
        mesh.vertices.push_back({-halfWidth, 0.0f, z});
        mesh.vertices.push_back({halfWidth, 0.0f, z});
    }
    for (int i = 0; i < tiles; ++i) {
        const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
    }
    ColliderDesc desc;
    desc.shape = mesh;
    desc.userValue = 2;
    return world.CreateCollider(desc);
}

struct TestCar {
    BodyHandle body;
    ColliderHandle chassis;
    std::array<WheelHandle, 4> wheels;  // front left, front right, rear left, rear right
};

inline WheelDesc ArcadeWheel(const glm::vec3& at, float radius) {
    WheelDesc w;
    w.localPosition = at;
    w.radius = radius;
    w.suspensionDistance = 0.2f;
    w.forceAppPointDistance = 0.1f;
    w.spring = 70000.0f;
    w.damper = 3500.0f;
    w.targetPosition = 0.1f;
    return w;
}

// A 1000 kg car whose wheels hang 0.6 m below a body the size of a saloon; `centre` moves
// its centre of mass (the drive model lifts it 0.2 m).
inline TestCar AddCar(PhysicsWorld& world, const glm::vec3& position,
                      const glm::vec3& centre = {0.0f, 0.2f, 0.0f}) {
    TestCar car;
    BodyDesc body;
    body.pose.position = position;
    body.mass = 1000.0f;
    body.drag = 0.1f;
    body.angularDrag = 0.05f;
    car.body = world.CreateBody(body);
    ColliderDesc chassis;
    chassis.shape = BoxShape{{0.9f, 0.35f, 2.1f}};
    chassis.pose.position = {0.0f, 0.55f, 0.0f};
    chassis.userValue = 100;
    car.chassis = world.CreateCollider(chassis, car.body);
    world.SetCenterOfMass(car.body, centre);
    car.wheels[0] = world.CreateWheel(car.body, ArcadeWheel({-0.8f, 0.4f, 1.3f}, 0.335f));
    car.wheels[1] = world.CreateWheel(car.body, ArcadeWheel({0.8f, 0.4f, 1.3f}, 0.335f));
    car.wheels[2] = world.CreateWheel(car.body, ArcadeWheel({-0.8f, 0.4f, -1.3f}, 0.37f));
    car.wheels[3] = world.CreateWheel(car.body, ArcadeWheel({0.8f, 0.4f, -1.3f}, 0.37f));
    return car;
}

inline void StepFor(PhysicsWorld& world, int steps) {
    for (int i = 0; i < steps; ++i) world.Step(kStep);
}

}  // namespace physics_test

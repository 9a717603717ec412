// A steady step allocates nothing: cars on wheels, resting and sliding contacts, a trigger
// with a body inside, a hinge and a kinematic mover, all reusing their buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "physics_scenes.h"
#include "support/heap_counter.h"

namespace {

using namespace physics_test;

TEST(Allocations, SteadyStepsAllocateNothing) {
    PhysicsWorld world;
    AddMeshTrack(world, 30.0f, 400.0f, 40);
    TestCar a = AddCar(world, {-4.0f, 0.6f, 0.0f});
    TestCar b = AddCar(world, {4.0f, 0.6f, 0.0f});

    ColliderDesc box;
    box.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
    BodyDesc crateDesc;
    crateDesc.pose.position = {10.0f, 0.5f, 0.0f};
    const BodyHandle crate = world.CreateBody(crateDesc);
    world.CreateCollider(box, crate);
    ColliderDesc zone;
    zone.shape = BoxShape{{2, 2, 2}};
    zone.pose.position = {10.0f, 0.5f, 0.0f};
    zone.isTrigger = true;
    world.CreateCollider(zone);

    BodyDesc moverDesc;
    moverDesc.type = BodyType::Kinematic;
    moverDesc.pose.position = {-12.0f, 3.0f, 0.0f};
    const BodyHandle mover = world.CreateBody(moverDesc);
    world.CreateCollider(box, mover);
    BodyDesc panelDesc;
    panelDesc.pose.position = {-12.0f, 3.0f, 1.2f};
    const BodyHandle panel = world.CreateBody(panelDesc);
    world.CreateCollider(box, panel);
    HingeDesc hinge;
    hinge.body = panel;
    hinge.connectedBody = mover;
    hinge.anchor = {0, 0.5f, -0.6f};
    hinge.axis = {1, 0, 0};
    world.CreateHinge(hinge);

    const auto drive = [&](int step) {
        for (const TestCar* car : {&a, &b}) {
            world.SetMotorTorque(car->wheels[2], 1500.0f);
            world.SetMotorTorque(car->wheels[3], 1500.0f);
            world.SetSteerAngle(car->wheels[0], 10.0f * std::sin(0.05f * step));
            world.SetSteerAngle(car->wheels[1], 10.0f * std::sin(0.05f * step));
        }
        world.MovePosition(mover, {-12.0f + std::sin(0.02f * step), 3.0f, 0.0f});
        world.AddForce(crate, {0.0f, 0.0f, 1.0f}, ForceMode::Force);
        world.Step(kStep);
    };
    for (int step = 0; step < 200; ++step) drive(step);  // pools and buffers grow here
    std::size_t events = 0;
    const std::size_t before = heap_counter::HeapAllocations();
    for (int step = 200; step < 300; ++step) {
        drive(step);
        events += world.ContactEvents().size();
    }
    const std::size_t allocated = heap_counter::HeapAllocations() - before;
    EXPECT_EQ(allocated, 0u);
    EXPECT_GT(events, 100u);  // the scene really was touching things
    EXPECT_TRUE(world.IsGrounded(a.wheels[0]));
}

// Bodies that keep meeting and parting make Bullet build and drop pair caches and
// contact algorithms (a compound car against a crate, here); after the first meeting
// those blocks are recycled and a race stays off the heap.
TEST(Allocations, ContactsThatComeAndGoReuseTheirMemory) {
    PhysicsWorld world;
    AddMeshTrack(world, 30.0f, 400.0f, 40);
    ColliderDesc box;
    box.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
    BodyDesc crateDesc;
    crateDesc.pose.position = {0.0f, 0.5f, 0.0f};
    world.CreateCollider(box, world.CreateBody(crateDesc));

    BodyDesc sweeperDesc;
    sweeperDesc.type = BodyType::Kinematic;
    sweeperDesc.pose.position = {0.0f, 4.0f, 0.0f};
    const BodyHandle sweeper = world.CreateBody(sweeperDesc);
    for (float x : {-0.6f, 0.6f}) {  // two parts: a compound, like a car's body and skin
        ColliderDesc part = box;
        part.pose.position = {x, 0.0f, 0.0f};
        world.CreateCollider(part, sweeper);
    }
    // Up and down over the crate, pressing on its top at the bottom of every pass.
    const auto sweep = [&](int step) {
        const float y = 2.74f + 1.26f * std::cos(0.0628318f * static_cast<float>(step));
        world.MovePosition(sweeper, {0.0f, y, 0.0f});
        world.Step(kStep);
    };
    for (int step = 0; step < 200; ++step) sweep(step);  // two passes to warm up
    std::size_t enters = 0;
    const std::size_t before = heap_counter::HeapAllocations();
    for (int step = 200; step < 400; ++step) {
        sweep(step);
        for (const ContactEvent& e : world.ContactEvents())
            if (e.phase == ContactPhase::Enter) ++enters;
    }
    EXPECT_EQ(heap_counter::HeapAllocations() - before, 0u);
    EXPECT_GE(enters, 2u);  // the pair really formed again on each pass
}

// A loose panel's body, collider and hinge are made switched off when the car is built:
// nothing of it is in the world meanwhile, and switching it all on in the middle of a run
// allocates nothing. From then on it swings on its hinge from the body it was made with.
TEST(Allocations, ABodyMadeSwitchedOffComesOnWithoutAllocating) {
    PhysicsWorld world;
    AddMeshTrack(world, 30.0f, 400.0f, 40);
    BodyDesc carrierDesc;
    carrierDesc.type = BodyType::Kinematic;
    carrierDesc.pose.position = {0.0f, 3.0f, 0.0f};
    const BodyHandle carrier = world.CreateBody(carrierDesc);
    ColliderDesc box;
    box.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
    world.CreateCollider(box, carrier);

    BodyDesc panelDesc;
    panelDesc.type = BodyType::Kinematic;
    panelDesc.pose.position = {0.0f, 3.0f, 1.1f};
    panelDesc.active = false;
    const BodyHandle panel = world.CreateBody(panelDesc);
    ColliderDesc plate = box;
    plate.shape = BoxShape{{0.5f, 0.05f, 0.5f}};
    plate.enabled = false;
    const ColliderHandle plateCollider = world.CreateCollider(plate, panel);
    HingeDesc hinge;
    hinge.body = panel;
    hinge.connectedBody = carrier;
    hinge.anchor = {0.0f, 0.0f, -0.55f};
    hinge.axis = {1.0f, 0.0f, 0.0f};
    hinge.enabled = false;
    const HingeHandle joint = world.CreateHinge(hinge);
    for (int step = 0; step < 50; ++step) world.Step(kStep);

    RaycastHit hit;
    EXPECT_FALSE(world.Raycast({0.0f, 10.0f, 1.1f}, {0, -1, 0}, 6.8f, hit))
        << "a switched-off body is nowhere in the world";
    EXPECT_EQ(world.GetPose(panel).position, panelDesc.pose.position);

    const std::size_t before = heap_counter::HeapAllocations();
    world.SetBodyType(panel, BodyType::Dynamic);
    world.SetBodyActive(panel, true);
    world.SetColliderEnabled(plateCollider, true);
    world.SetHingeEnabled(joint, true);
    const glm::vec3 anchor = {0.0f, 3.0f, 0.55f};
    float lowest = 3.0f, farthest = 0.0f, nearest = 1.0f;
    for (int step = 0; step < 50; ++step) {
        world.Step(kStep);
        const glm::vec3 middle = world.GetPose(panel).position;
        lowest = std::min(lowest, middle.y);
        farthest = std::max(farthest, glm::distance(middle, anchor));
        nearest = std::min(nearest, glm::distance(middle, anchor));
    }
    EXPECT_EQ(heap_counter::HeapAllocations() - before, 0u);

    std::vector<ColliderHandle> touching;
    world.OverlapSphere(world.GetPose(panel).position, 0.02f, touching);
    EXPECT_NE(std::find(touching.begin(), touching.end(), plateCollider), touching.end())
        << "it is in the world now";
    EXPECT_LT(lowest, 2.6f) << "it swings down";
    EXPECT_NEAR(farthest, 0.55f, 0.05f) << "and hangs from its hinge all the while";
    EXPECT_NEAR(nearest, 0.55f, 0.05f);
}

}  // namespace

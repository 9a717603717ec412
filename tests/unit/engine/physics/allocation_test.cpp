// A steady step allocates nothing: cars on wheels, resting and sliding contacts, a trigger
// with a body inside, a hinge and a kinematic mover, all reusing their buffers.
#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace

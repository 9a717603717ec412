// Trigger and collision events: phases from pair tracking, who is A and B, normals and
// relative velocity, and the Exit a destroyed or switched-off collider still gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_scenes.h"

namespace {

using namespace physics_test;

std::vector<const ContactEvent*> EventsOf(const PhysicsWorld& world, ContactKind kind) {
    std::vector<const ContactEvent*> out;
    for (const ContactEvent& e : world.ContactEvents())
        if (e.kind == kind) out.push_back(&e);
    return out;
}

char PhaseLetter(ContactPhase p) {
    return p == ContactPhase::Enter ? 'E' : p == ContactPhase::Stay ? 'S' : 'X';
}

// One letter per step in which the pair reported something: E(nter), S(tay), (e)X(it).
std::string Squeeze(const std::string& phases) {
    std::string out;
    for (char c : phases)
        if (out.empty() || out.back() != c) out.push_back(c);
    return out;
}

class ContactEventsTest : public ::testing::Test {
  protected:
    BodyHandle DropBox(const glm::vec3& at, std::uint64_t user) {
        BodyDesc body;
        body.pose.position = at;
        body.mass = 2.0f;
        BodyHandle b = world.CreateBody(body);
        ColliderDesc box;
        box.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
        box.userValue = user;
        boxCollider = world.CreateCollider(box, b);
        return b;
    }
    PhysicsWorld world;
    ColliderHandle boxCollider;
};

TEST_F(ContactEventsTest, BoxFallingThroughATriggerEntersStaysAndExitsOnce) {
    ColliderDesc zone;
    zone.shape = BoxShape{{2.0f, 1.0f, 2.0f}};
    zone.pose.position = {0.0f, 5.0f, 0.0f};
    zone.isTrigger = true;
    zone.userValue = 7;
    const ColliderHandle trigger = world.CreateCollider(zone);
    DropBox({0.0f, 8.0f, 0.0f}, 42);

    std::string phases;
    for (int i = 0; i < 150; ++i) {
        world.Step(kStep);
        for (const ContactEvent* e : EventsOf(world, ContactKind::Trigger)) {
            EXPECT_EQ(e->colliderA, trigger);  // the trigger is always A
            EXPECT_EQ(e->colliderB, boxCollider);
            EXPECT_EQ(e->userValueA, 7u);
            EXPECT_EQ(e->userValueB, 42u);
            EXPECT_EQ(e->contactCount, 0u);
            phases.push_back(PhaseLetter(e->phase));
        }
        EXPECT_TRUE(EventsOf(world, ContactKind::Collision).empty());  // triggers never push
    }
    EXPECT_EQ(Squeeze(phases), "ESX");
    EXPECT_GT(phases.size(), 5u);  // several steps inside
}

TEST_F(ContactEventsTest, LandingOnTheGroundEntersWithANormalFromBToA) {
    const ColliderHandle ground = AddGround(world);
    const BodyHandle box = DropBox({0.0f, 3.0f, 0.0f}, 42);
    const ContactEvent* enter = nullptr;
    for (int i = 0; i < 100 && !enter; ++i) {
        world.Step(kStep);
        for (const ContactEvent* e : EventsOf(world, ContactKind::Collision))
            if (e->phase == ContactPhase::Enter) enter = e;
    }
    ASSERT_NE(enter, nullptr);
    // The ground was made first, so it is A; the normal points from the box toward it.
    EXPECT_EQ(enter->colliderA, ground);
    EXPECT_EQ(enter->colliderB, boxCollider);
    EXPECT_EQ(enter->bodyA, BodyHandle{});
    EXPECT_EQ(enter->bodyB, box);
    const auto points = world.ContactPoints(*enter);
    ASSERT_GE(points.size(), 1u);
    for (const ContactPoint& p : points) {
        EXPECT_NEAR(p.normal.y, -1.0f, 1e-3f);
        // Found at the start of the step that overlapped: within one step's fall (0.16 m).
        EXPECT_NEAR(p.point.y, 0.0f, 0.1f);
        EXPECT_LE(std::fabs(p.point.x), 0.51f);
    }
    // The impact: about sqrt(2 g h) closing speed, measured before the contact resolved it.
    EXPECT_GT(glm::dot(points[0].normal, enter->relativeVelocity), 6.0f);

    // Resting on the ground keeps the pair staying, with no flicker.
    for (int i = 0; i < 50; ++i) {
        world.Step(kStep);
        const auto events = EventsOf(world, ContactKind::Collision);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]->phase, ContactPhase::Stay);
    }
}

TEST_F(ContactEventsTest, DestroyedOrSwitchedOffCollidersStillExit) {
    for (bool destroy : {true, false}) {
        PhysicsWorld w;
        AddGround(w);
        BodyDesc body;
        body.pose.position = {0.0f, 0.5f, 0.0f};
        const BodyHandle b = w.CreateBody(body);
        ColliderDesc box;
        box.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
        box.userValue = 42;
        const ColliderHandle c = w.CreateCollider(box, b);
        StepFor(w, 20);
        ASSERT_EQ(w.ContactEvents().size(), 1u);
        if (destroy) {
            w.DestroyBody(b);
        } else {
            w.SetColliderEnabled(c, false);
        }
        w.Step(kStep);
        ASSERT_EQ(w.ContactEvents().size(), 1u);
        const ContactEvent& e = w.ContactEvents()[0];
        EXPECT_EQ(e.phase, ContactPhase::Exit);
        EXPECT_EQ(e.colliderB, c);  // stale after a destroy, but still the pair's
        EXPECT_EQ(e.userValueB, 42u);
        EXPECT_EQ(w.IsValid(c), !destroy);
        w.Step(kStep);
        EXPECT_TRUE(w.ContactEvents().empty());
    }
}

TEST_F(ContactEventsTest, EventsComeInCreationOrderOfThePairs) {
    AddGround(world);
    std::vector<ColliderHandle> boxes;
    for (int i = 0; i < 4; ++i) {
        DropBox({3.0f * static_cast<float>(3 - i), 0.5f, 0.0f}, 10 + i);
        boxes.push_back(boxCollider);
    }
    StepFor(world, 10);
    const auto events = world.ContactEvents();
    ASSERT_EQ(events.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(events[i].colliderB, boxes[i]);
}

TEST_F(ContactEventsTest, KinematicTriggerMeetsAKinematicBody) {
    // A bolted-on car part (kinematic) passing through a swinging hammer's trigger.
    BodyDesc kinematic;
    kinematic.type = BodyType::Kinematic;
    kinematic.pose.position = {-5.0f, 1.0f, 0.0f};
    const BodyHandle part = world.CreateBody(kinematic);
    ColliderDesc partBox;
    partBox.shape = BoxShape{{0.3f, 0.3f, 0.3f}};
    world.CreateCollider(partBox, part);
    kinematic.pose.position = {0.0f, 1.0f, 0.0f};
    const BodyHandle hammer = world.CreateBody(kinematic);
    ColliderDesc head;
    head.shape = SphereShape{0.6f};
    head.isTrigger = true;
    world.CreateCollider(head, hammer);

    std::string phases;
    for (int i = 0; i < 100; ++i) {
        world.MovePosition(part, {-5.0f + 0.1f * static_cast<float>(i + 1), 1.0f, 0.0f});
        world.Step(kStep);
        for (const ContactEvent* e : EventsOf(world, ContactKind::Trigger))
            phases.push_back(PhaseLetter(e->phase));
    }
    EXPECT_EQ(Squeeze(phases), "ESX");
}

}  // namespace

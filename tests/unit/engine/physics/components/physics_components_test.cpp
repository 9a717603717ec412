/*
 * Runs a whole Engine to check that box colliders, rigidbodies and contact callbacks agree with
 * the transforms of their game objects. Box builds each object and ContactLog turns the callbacks
 * it gets into text, so a run can be compared with an exact list of events. The engine must exist
 * before any object is made, and nothing is simulated until one of its Run calls. Ray queries then
 * read the state that the run left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/collision.h"
#include "engine/physics/components/physics.h"
#include "engine/physics/components/rigidbody.h"

using namespace engine;

namespace {

// Records the contact callbacks its object receives.
class ContactLog : public Component {
    SM_COMPONENT(ContactLog, Component)
  public:
    std::vector<std::string> events;
    glm::vec3 lastNormal{0};
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("collision enter " + c.gameObject().name);
        // With no contact points there is no normal to read, so lastNormal keeps its earlier
        // value.
        if (c.contactCount() > 0) lastNormal = c.GetContact(0).normal;
    }
    void OnCollisionExit(const Collision& c) override {
        // The other collider may be null on exit, and its object must not be asked for then; a "?"
        // is logged instead.
        events.push_back("collision exit " + (c.collider ? c.gameObject().name : std::string("?")));
    }
    void OnTriggerEnter(Collider& o) override {
        events.push_back("trigger enter " + o.gameObject().name);
    }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& o) override {
        events.push_back("trigger exit " + o.gameObject().name);
    }
    // Counted rather than logged, because the number of steps spent inside would otherwise end up
    // in the exact event lists.
    int stays = 0;
};
SM_DEFINE_COMPONENT(ContactLog) {}

// The size is the full edge length: a ground of height 1 centred at y = -0.5 has its top at y = 0.
// Without dynamic the box gets no Rigidbody and stays put.
GameObject* Box(const char* name, glm::vec3 pos, glm::vec3 size, bool dynamic,
                bool trigger = false) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(pos);
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    c->SetIsTrigger(trigger);
    c->Rebuild();
    if (dynamic) o->AddComponent<Rigidbody>();
    return o;
}

TEST(PhysicsComponents, BodyFallsThroughTriggerAndLandsWithCallbacksOnBothSides) {
    Engine e;
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, false);
    GameObject* zone = Box("Zone", {0, 3, 0}, {4, 1, 4}, false, true);
    GameObject* crate = Box("Crate", {0, 6, 0}, {1, 1, 1}, true);
    auto* crateLog = crate->AddComponent<ContactLog>();
    auto* groundLog = ground->AddComponent<ContactLog>();
    auto* zoneLog = zone->AddComponent<ContactLog>();
    e.RunSeconds(3);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);  // resting on the ground
    // The order follows from the heights. The zone spans y 2.5 to 3.5, so the crate has left it
    // once its centre is below 2, while it meets the ground only at 0.5.
    EXPECT_EQ(crateLog->events, (std::vector<std::string>{"trigger enter Zone", "trigger exit Zone",
                                                          "collision enter Ground"}));
    EXPECT_EQ(zoneLog->events,
              (std::vector<std::string>{"trigger enter Crate", "trigger exit Crate"}));
    EXPECT_GT(zoneLog->stays, 0);
    EXPECT_EQ(groundLog->events, std::vector<std::string>{"collision enter Crate"});
    EXPECT_GT(crateLog->lastNormal.y, 0.9f);  // from the ground toward the crate
    EXPECT_LT(groundLog->lastNormal.y, -0.9f);

    // A ray straight down finds the crate first, and the ground when the crate's layer is masked.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Zone");  // queries see triggers unless told not to
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "Crate");
    crate->layer = 8;
    crate->GetComponent<BoxCollider>()->Rebuild();
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, ~(1u << 8),
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");

    // A destroyed crate leaves without an exit callback (there is no one left to name).
    groundLog->events.clear();
    // The log was cleared first, so the earlier enter event cannot hide or fake a result here.
    Destroy(crate);
    e.RunSeconds(0.1);
    EXPECT_TRUE(groundLog->events.empty());
}

TEST(PhysicsComponents, TeleportAndForcesGoThroughTheBody) {
    Engine e;
    Box("Ground", {0, -0.5f, 0}, {200, 1, 200}, false);
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, true);
    auto* rb = crate->GetComponent<Rigidbody>();
    e.RunFrames(2);
    crate->transform().SetPosition({5, 0.5f, 5});  // moving the transform teleports the body
    e.RunFrames(2);
    // Read from the body, not the transform, to show that the move got through; the height check
    // below reads the transform for the opposite direction.
    EXPECT_NEAR(rb->position().x, 5.0f, 0.01f);
    rb->AddForce({0, 10, 0}, ForceMode::VelocityChange);
    e.RunFrames(3);
    EXPECT_GT(crate->transform().position().y, 0.8f);  // 10 m/s up for two steps
}

}  // namespace

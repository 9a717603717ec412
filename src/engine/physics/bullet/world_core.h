#pragma once
// The systems of one world wired together, with the step sequence and the hand-offs
// between systems (a body's destruction reaches its wheels, hinges and colliders).
#include "engine/physics/bullet/body_system.h"
#include "engine/physics/bullet/collider_system.h"
#include "engine/physics/bullet/contact_tracker.h"
#include "engine/physics/bullet/hinge_system.h"
#include "engine/physics/bullet/wheel_system.h"
#include "engine/physics/bullet/world_queries.h"
#include "engine/physics/bullet/world_state.h"

namespace engine::physics::detail {

class WorldCore {
  public:
    WorldCore();
    WorldCore(const WorldCore&) = delete;
    WorldCore& operator=(const WorldCore&) = delete;
    ~WorldCore();

    void Step(float dt);
    void SetGravity(const glm::vec3& gravity);
    void DestroyBody(BodyRecord& body);
    // Takes the body, its own trigger objects and its hinges out of the Bullet world, or
    // puts them back.
    void SetBodyActive(BodyRecord& body, bool active);

    WorldState state;
    HingeSystem hinges{state};
    BodySystem bodies{state, hinges};
    ColliderSystem colliders{state, bodies};
    WheelSystem wheels{state};
    ContactTracker contacts{state};
    WorldQueries queries{state};

  private:
    static void BeforeSolver(btDynamicsWorld* world, btScalar dt);
    void ApplyLayerMatrix();
};

}  // namespace engine::physics::detail

#pragma once
// Rigid bodies: their Bullet bodies, compounds built from their solid colliders (with mass,
// centre of mass and inertia), body types, poses, moves and the forces the caller adds.
#include <cstdint>
#include <vector>

#include "engine/physics/body_desc.h"
#include "engine/physics/bullet/world_state.h"

namespace engine::physics::detail {

class HingeSystem;

class BodySystem {
  public:
    BodySystem(WorldState& state, HingeSystem& hinges);

    BodyHandle Create(const BodyDesc& desc);
    // Removes the Bullet body and the record; colliders, wheels and hinges must be gone.
    void Destroy(BodyRecord& body);

    // Re-forms the body's compound from its colliders: mass shares, centre of mass,
    // inertia, layers; the object's pose stays where it is.
    void RebuildShape(BodyRecord& body);
    // Layer bits and collide masks of the body and its triggers, after a layer change.
    void UpdateTags(BodyRecord& body);
    void RefreshPairs(BodyRecord& body);

    // Puts the Bullet body into the world or takes it out, as `active` says.
    void PlaceInWorld(BodyRecord& body);
    void SetType(BodyRecord& body, BodyType type);
    void SetMass(BodyRecord& body, float mass);
    void SetUseGravity(BodyRecord& body, bool use);
    void SetCanSleep(BodyRecord& body, bool canSleep);
    void SetCenterOfMass(BodyRecord& body, bool userSet, const glm::vec3& local);
    void ApplyGravity(BodyRecord& body);

    void Teleport(BodyRecord& body, const Pose& pose);
    void AddForce(BodyRecord& body, const glm::vec3& force, ForceMode mode);
    void AddForceAtPosition(BodyRecord& body, const glm::vec3& force, const glm::vec3& point,
                            ForceMode mode);
    void AddTorque(BodyRecord& body, const glm::vec3& torque, ForceMode mode);
    void Wake(BodyRecord& body);

    // Before Bullet steps: MovePosition/MoveRotation targets go into the bodies, triggers
    // follow their bodies.
    void ApplyMoves();
    void SyncTriggers(BodyRecord& body);
    void SyncAllTriggers();
    // Inside the step, before the solver: added forces, drag and the spin limit, and each
    // body's velocity as the step starts.
    void ApplyPendingMotion(float dt);

  private:
    void ApplyTypeFlags(BodyRecord& body);
    void ApplyActivation(BodyRecord& body);
    void PlaceTrigger(BodyRecord& body, ColliderRecord& trigger);

    WorldState& _s;
    HingeSystem& _hinges;
    // Scratch of RebuildShape, kept so that re-forming a body never reaches the heap.
    std::vector<btScalar> _volumes, _masses;
};

}  // namespace engine::physics::detail

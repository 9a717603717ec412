#pragma once
// Colliders: their shapes, and where each lives in Bullet (a child of its body's compound,
// or its own collision object for triggers and colliders fixed in the world).
#include "engine/physics/bullet/mesh_shelf.h"
#include "engine/physics/bullet/world_state.h"
#include "engine/physics/collider_desc.h"

namespace engine::physics::detail {

class BodySystem;

class ColliderSystem {
  public:
    ColliderSystem(WorldState& state, BodySystem& bodies);

    ColliderHandle Create(const ColliderDesc& desc, BodyRecord* body);
    void Destroy(ColliderRecord& collider);
    // For a body being destroyed: drops the collider without re-forming the body.
    void DestroyWithBody(ColliderRecord& collider);

    void SetShape(ColliderRecord& collider, const ColliderShape& shape);
    void SetPose(ColliderRecord& collider, const Pose& pose);
    void SetEnabled(ColliderRecord& collider, bool enabled);
    void SetLayer(ColliderRecord& collider, int layer);
    void SetTrigger(ColliderRecord& collider, bool trigger);
    void SetMaterial(ColliderRecord& collider, float friction, float bounciness);
    // Layer masks of colliders without a body, after the collision matrix changed.
    void UpdateStandaloneTag(ColliderRecord& collider);
    // Gives the collider its own object when it needs one and takes it away otherwise.
    void Place(ColliderRecord& collider);

    glm::vec3 ClosestPoint(const ColliderRecord& collider, const glm::vec3& point) const;

  private:
    void RemoveObject(ColliderRecord& collider);
    void Reform(ColliderRecord& collider);

    WorldState& _s;
    BodySystem& _bodies;
};

}  // namespace engine::physics::detail

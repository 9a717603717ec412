#pragma once
// Finds which of our colliders a Bullet query hit: a collider's own object, or one child of
// a body's compound (Bullet reports the child's index, or for an exact mesh child only the
// triangle, so such a hit is placed on the body's mesh child that lies under it).
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/world_state.h"

namespace engine::physics::detail {

struct ResolvedHit {
    ColliderRecord* collider = nullptr;
    int triangleIndex = -1;  // exact meshes only
};

// hitPoint (world) settles which mesh child was hit when a body has several.
ResolvedHit ResolveHit(const WorldState& state, const btCollisionObject* object,
                       const btCollisionWorld::LocalShapeInfo* info, const btVector3& hitPoint);

// The world transform of a collider (its own object's, or its body's times its place).
btTransform ColliderWorldTransform(const WorldState& state, const ColliderRecord& collider);

}  // namespace engine::physics::detail

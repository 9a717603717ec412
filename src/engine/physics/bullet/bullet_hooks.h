#pragma once
// Process-wide settings Bullet only offers as globals: its allocator (routed through the
// C++ allocator, so allocation counts include Bullet's own), and the contact-added
// callback that gives each contact its colliders' combined material and our collider ids.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/records.h"

namespace engine::physics::detail {

// Idempotent; call before creating any Bullet object.
void InstallBulletHooks();

// Contact points the callback has seen carry this in m_partId0/1 and our collider slots in
// m_index0/1 (-1 where the side is not one of our colliders).
inline constexpr int kTaggedContactPart = -0x5157;

// Our collider for a collision shape, if it is one of ours.
ColliderRecord* ColliderOfShape(const btCollisionShape* shape);
// Our collider for a narrow-phase wrapper: the innermost shape that is one of ours (a
// compound's child, a mesh whose triangle is being tested, or an object's own shape).
ColliderRecord* ColliderOfWrapper(const btCollisionObjectWrapper* wrapper);

inline ObjectTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<ObjectTag*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine::physics::detail

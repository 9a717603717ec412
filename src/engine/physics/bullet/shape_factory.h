#pragma once
// Turns a collider's shape description into a Bullet shape (with the triangle data an
// exact mesh needs), and answers questions about a shape that do not need the world.
#include <memory>

#include "engine/physics/bullet/records.h"
#include "engine/physics/collider_desc.h"

namespace engine::physics::detail {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;  // null when the description is unusable
    std::unique_ptr<TriangleMeshData> mesh;   // exact triangle meshes only
};

// smoothInternalEdges: prepare a mesh for seam-free sliding (meshes fixed in the world).
BuiltShape BuildShape(const ColliderShape& desc, bool smoothInternalEdges);

// Volume in m^3, for sharing a body's mass among its colliders (a convex mesh counts its
// bounding box; an exact mesh counts nothing).
float ShapeVolume(const ColliderShape& desc);

// The point of the shape (in its own frame) nearest to `point` (also in that frame); the
// point itself when it is inside a solid shape.
glm::vec3 ClosestPointOnShape(const ColliderRecord& collider, const glm::vec3& point);

}  // namespace engine::physics::detail

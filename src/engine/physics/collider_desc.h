#pragma once
// What a collider is made of: its shape, where it sits on its body, its layer, whether it
// is a trigger, its surface material and the caller's own value. Sizes are in world units
// (the caller bakes any object scale in).
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <variant>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine::physics {

struct BoxShape {
    glm::vec3 halfExtents{0.5f};
};

struct SphereShape {
    float radius = 0.5f;
};

enum class Axis { X, Y, Z };

struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included (never less than 2 * radius)
    Axis axis = Axis::Y;
};

// The convex hull of the points.
struct ConvexMeshShape {
    std::vector<glm::vec3> points;
};

// Exact triangles, for static and kinematic bodies (and colliders without a body). A
// dynamic body leaves such colliders out of its simulation (with a warning), as
// common game engines refuse them too. uvs, when given, holds one coordinate per
// vertex; ray hits report the coordinate interpolated at the hit point.
struct TriangleMeshShape {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<glm::vec2> uvs;          // empty, or one per vertex
};

using ColliderShape =
    std::variant<BoxShape, SphereShape, CapsuleShape, ConvexMeshShape, TriangleMeshShape>;

struct ColliderDesc {
    ColliderShape shape = BoxShape{};
    // Relative to the body's origin; in the world for a collider without a body.
    Pose pose;
    // 0..31. Ray casts, sphere casts and triggers look at each collider's own layer. Solid
    // contact is decided per body: a body collides with a layer when any of its solid
    // colliders does (Bullet pairs whole bodies), so keep one body's solid colliders on one
    // layer when that matters.
    int layer = kDefaultLayer;
    bool isTrigger = false;
    // Surface material. Two touching colliders combine by averaging, as common game
    // engines do by default.
    float friction = 0.6f;
    float bounciness = 0.0f;
    // Opaque to the physics; carried into contact events and query hits (typically the
    // component that owns the collider).
    std::uint64_t userValue = 0;
    bool enabled = true;
};

}  // namespace engine::physics

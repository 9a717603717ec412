#pragma once
// The result of a ray or sphere cast and of an overlap query.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/physics_types.h"

namespace engine::physics {

struct RaycastHit {
    glm::vec3 point{0.0f};               // on the surface hit
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // of that surface, facing the caster
    float distance = 0.0f;  // along the cast direction (for a sphere: how far it moved)
    ColliderHandle collider;
    BodyHandle body;  // null for a collider without a body
    std::uint64_t colliderUserValue = 0;
    // On exact triangle mesh colliders with coordinates: the coordinate at the hit point,
    // interpolated over the triangle; zero elsewhere.
    glm::vec2 textureCoord{0.0f};
    int triangleIndex = -1;  // on exact triangle mesh colliders; -1 elsewhere
};

}  // namespace engine::physics

/*
 * Static access to the physics world for game code, which gets hits as components instead of world
 * handles. The calls keep no state of their own and act on whichever engine is current.
 */
#pragma once
// World queries: rays and sphere casts against colliders, filtered by layers.
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// UseGlobal leaves the choice about triggers to the world's own setting; the other two override it
// for a single query.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0;
    // Not owned, and not cleared when the collider is destroyed, so use a hit soon after the
    // query.
    Collider* collider = nullptr;
    glm::vec2 textureCoord{0.0f};  // on exact mesh colliders
    // Stays -1 until a query fills it in.
    int triangleIndex = -1;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

class Physics {
  public:
    static constexpr std::uint32_t DefaultRaycastLayers = physics::kDefaultRaycastLayers;
    static constexpr std::uint32_t AllLayers = physics::kAllLayers;
    // Default reach of the casts below, meaning no distance limit.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers);
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                           RaycastHit& hit, float maxDistance = Infinity,
                           std::uint32_t layerMask = DefaultRaycastLayers);
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);
    // Passing false for ignore makes the two layers collide again.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

}  // namespace engine

/*
 * Answers world queries by passing them to the running engine's physics world and translating the
 * results into component terms. A hit comes back from the world with a numeric id, which Fill
 * resolves to a Collider through PhysicsSystem; the body and transform are then looked up from
 * that collider on demand. Gravity and the layer rules are read and written straight in the world,
 * with no copy kept here.
 */
#include "engine/physics/components/physics.h"

#include "engine/core/game_object.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/physics_system.h"

namespace engine {

namespace {
physics::QueryTriggers Triggers(QueryTriggerInteraction q) {
    switch (q) {
        case QueryTriggerInteraction::Ignore:
            return physics::QueryTriggers::Ignore;
        case QueryTriggerInteraction::Collide:
            return physics::QueryTriggers::Collide;
        // UseGlobal lands here, as would a value outside the enum.
        default:
            return physics::QueryTriggers::UseGlobal;
    }
}
void Fill(const physics::RaycastHit& h, RaycastHit& out) {
    out.point = h.point;
    out.normal = h.normal;
    out.distance = h.distance;
    // Null when the id is unknown or its collider has been destroyed, so a successful query can
    // still carry no collider.
    out.collider = PhysicsSystem::Get().ColliderByUserValue(h.colliderUserValue);
    out.textureCoord = h.textureCoord;
    out.triangleIndex = h.triangleIndex;
}
}  // namespace

// Looked up at the time of the call: a body disabled after the query gives null, as does a static
// collider.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    physics::RaycastHit h;
    if (!PhysicsSystem::Get().world().Raycast(origin, direction, maxDistance, h, layerMask,
                                              Triggers(triggers)))
        return false;
    // Reached only on a hit; after a miss the caller's struct keeps its old contents.
    Fill(h, hit);
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::uint32_t layerMask) {
    RaycastHit ignored;
    // Passing a RaycastHit third selects the overload above, with its default trigger handling.
    return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                         RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    physics::RaycastHit h;
    if (!PhysicsSystem::Get().world().SphereCast(origin, radius, direction, maxDistance, h,
                                                 layerMask))
        return false;
    Fill(h, hit);
    return true;
}

glm::vec3 Physics::gravity() { return PhysicsSystem::Get().world().Gravity(); }
void Physics::SetGravity(const glm::vec3& g) { PhysicsSystem::Get().world().SetGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The world stores which layers do collide, so the flag is inverted: ignore = true becomes
    // SetCollision(a, b, false).
    PhysicsSystem::Get().world().Layers().SetCollision(a, b, !ignore);
}

}  // namespace engine

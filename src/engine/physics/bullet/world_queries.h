/*
 * Query side of the world, holding no data beyond a const reference to the shared state. Results
 * go into arguments the caller owns: the list queries empty theirs first and return the count,
 * whereas the single-hit queries return a bool and leave the hit alone on failure.
 */
#pragma once
// Ray casts, sphere casts and overlap tests against the world, filtered by layer mask and
// trigger policy collider by collider.
#include <cstdint>
#include <vector>

#include "engine/physics/bullet/world_state.h"
#include "engine/physics/raycast_hit.h"

namespace engine::physics::detail {

class WorldQueries {
  public:
    explicit WorldQueries(const WorldState& state);

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit& hit, std::uint32_t layerMask, QueryTriggers triggers) const;
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   std::vector<RaycastHit>& hits, std::uint32_t layerMask,
                   QueryTriggers triggers) const;
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                    float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                    QueryTriggers triggers) const;
    int OverlapSphere(const glm::vec3& center, float radius, std::vector<ColliderHandle>& out,
                      std::uint32_t layerMask, QueryTriggers triggers) const;

  private:
    // Resolves the per-query policy, falling back to the world's queriesHitTriggers setting for
    // UseGlobal.
    bool SeesTriggers(QueryTriggers triggers) const;
    void Fill(RaycastHit& hit, const ColliderRecord& collider, int triangle, const btVector3& point,
              const btVector3& normal, float distance) const;

    // Not owned, so the state must outlive this object.
    const WorldState& _s;
};

}  // namespace engine::physics::detail

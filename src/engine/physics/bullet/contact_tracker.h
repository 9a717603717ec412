#pragma once
// Turns Bullet's contact manifolds into our contact events. After each step every touching
// pair of colliders is listed in a fixed order (by creation), compared with the previous
// step's list, and reported as Enter, Stay or Exit.
#include <cstdint>
#include <vector>

#include "engine/physics/bullet/world_state.h"
#include "engine/physics/contact_event.h"

namespace engine::physics::detail {

class ContactTracker {
  public:
    explicit ContactTracker(WorldState& state);

    // Fills state.events and state.contactPoints for the step just taken.
    void Collect();

  private:
    struct PointRecord {
        std::uint64_t serialA, serialB;
        std::uint32_t sequence;  // keeps Bullet's order within a pair
        std::uint32_t slotA, slotB;
        bool trigger;
        ContactPoint point;
    };
    // A touching pair as the previous step left it (enough to report its Exit even after
    // its colliders are gone).
    struct PairRecord {
        std::uint64_t serialA, serialB;
        bool trigger;
        ColliderHandle colliderA, colliderB;
        BodyHandle bodyA, bodyB;
        std::uint64_t userA, userB;
        std::uint32_t bodySlotA, bodySlotB;
        std::uint32_t firstPoint, pointCount;  // into _points (current step only)
    };

    void GatherPoints();
    void BuildPairs();
    void EmitEvents();
    PairRecord MakePair(const PointRecord& p) const;
    glm::vec3 RelativeVelocity(const PairRecord& pair) const;

    WorldState& _s;
    std::vector<PointRecord> _points;
    std::vector<PairRecord> _current;
    std::vector<PairRecord> _previous;
};

}  // namespace engine::physics::detail

#pragma once
// What the world reports after each step about colliders that touch: collisions between
// solid colliders and overlaps of triggers, each with an Enter, Stay or Exit phase found by
// comparing this step's touching pairs with the previous step's.
//
// One event per pair of colliders, A being the collider created first (for a trigger
// event, A is the trigger; when both are triggers, the one created first). A component
// layer that tells both sides flips the normals and the relative velocity for B.
//
// A pair also exits when one of its colliders (or its body) is destroyed or switched off:
// the Exit comes with the next step and carries the handles and user values the pair had,
// even though those handles are stale by then. (This differs from engines that stay
// silent, on purpose: boosters and zones that switch something on at Enter always get the
// matching Exit.)
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/physics/physics_types.h"

namespace engine::physics {

enum class ContactKind { Collision, Trigger };
enum class ContactPhase { Enter, Stay, Exit };

struct ContactPoint {
    glm::vec3 point{0.0f};               // midway between the two surfaces
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, pointing from B toward A
    float separation = 0.0f;             // negative while the surfaces overlap
};

struct ContactEvent {
    ContactKind kind = ContactKind::Collision;
    ContactPhase phase = ContactPhase::Enter;
    ColliderHandle colliderA, colliderB;
    BodyHandle bodyA, bodyB;  // null for a collider without a body
    std::uint64_t userValueA = 0, userValueB = 0;
    // Velocity of B's body minus A's at the start of the step (before the contact was
    // resolved), so dot(normal, relativeVelocity) > 0 for bodies closing in.
    glm::vec3 relativeVelocity{0.0f};
    // Into the world's contact point list (collisions on Enter and Stay only).
    std::uint32_t firstContact = 0;
    std::uint32_t contactCount = 0;
};

}  // namespace engine::physics

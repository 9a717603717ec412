#pragma once
// Plain types shared by everything the physics world offers: handles, body kinds, force
// modes, poses and layer masks. Nothing here knows about the library behind the world, so
// components can hold these values without pulling it in.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::physics {

// Names an object inside one PhysicsWorld. A destroyed object's slot may be reused, but
// with a new generation, so a stale handle never reaches the newcomer; the world treats
// stale and null handles alike (setters do nothing, getters return defaults).
template <typename Tag>
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no object

    constexpr bool IsNull() const { return generation == 0; }
    explicit constexpr operator bool() const { return generation != 0; }
    friend constexpr bool operator==(Handle, Handle) = default;
};

using BodyHandle = Handle<struct BodyHandleTag>;
using ColliderHandle = Handle<struct ColliderHandleTag>;
using WheelHandle = Handle<struct WheelHandleTag>;
using HingeHandle = Handle<struct HingeHandleTag>;

enum class BodyType {
    Dynamic,    // moved by forces, gravity and contacts
    Kinematic,  // moved only by the caller (MovePosition/MoveRotation); pushes dynamic bodies
    Static,     // never moves on its own; may be teleported
};

// How AddForce and AddTorque read their vector (the four modes the game code uses).
enum class ForceMode {
    Force,           // N (or N m), acts over the coming step, divided by mass (or inertia)
    Acceleration,    // m/s^2 (or rad/s^2), acts over the coming step, mass ignored
    Impulse,         // N s (or N m s), applied once at the coming step, divided by mass
    VelocityChange,  // m/s (or rad/s), applied once at the coming step, mass ignored
};

// Whether a query reports trigger colliders. UseGlobal follows the world's
// SetQueriesHitTriggers setting (true by default, as in common game engines).
enum class QueryTriggers { UseGlobal, Ignore, Collide };

// A position and orientation. For a body this is its object's origin (not the centre of
// mass); for a collider it is relative to its body, or in the world for a collider
// without a body.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
// What a ray cast looks at when the caller names no layers: everything but "Ignore Raycast".
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

constexpr std::uint32_t LayerBit(int layer) {
    return (layer >= 0 && layer < kLayerCount) ? (1u << layer) : 0u;
}

}  // namespace engine::physics

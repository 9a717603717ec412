#pragma once
// A raycast-suspension wheel hung from a dynamic body, and what it reports about the
// ground it touches. The suspension hangs along the body's local down axis; the body's
// local +Z is forward and +X is the wheel's sideways (right) direction.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/physics/physics_types.h"
#include "engine/physics/wheel_friction_curve.h"

namespace engine::physics {

struct WheelDesc {
    // Top of the suspension travel (the wheel's centre when fully compressed), in the
    // body's object space.
    glm::vec3 localPosition{0.0f};
    float radius = 0.5f;
    float mass = 20.0f;               // spin inertia is mass * radius^2 / 2
    float dampingRate = 0.25f;        // N m s: resists the wheel's spin
    float suspensionDistance = 0.3f;  // m of travel below localPosition
    // Where suspension and tyre forces act, measured up from the bottom of the wheel
    // resting at its target position.
    float forceAppPointDistance = 0.0f;
    float spring = 35000.0f;      // N/m
    float damper = 4500.0f;       // N s/m
    float targetPosition = 0.5f;  // 0: fully extended, 1: fully compressed
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::Forward();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::Sideways();
    // The ground probe is a small sphere swept down (kinder to seams and kerbs than a
    // ray, without catching walls the way a wheel-sized sphere would).
    float castRadius = 0.1f;
    std::uint32_t layerMask = kAllLayers;  // what the wheel can stand on
};

struct WheelGroundHit {
    glm::vec3 point{0.0f};  // where the tyre touches
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 forwardDir{0.0f, 0.0f, 1.0f};   // steered rolling direction on the ground
    glm::vec3 sidewaysDir{1.0f, 0.0f, 0.0f};  // normal x forwardDir
    float force = 0.0f;                       // suspension force, N (the tyre's load)
    // (spin speed * radius - forward speed) / |forward speed|: positive while the wheel
    // spins faster than the ground goes by (driving), negative while braking.
    float forwardSlip = 0.0f;
    // atan(sideways speed / |forward speed|) in radians; positive when sliding toward
    // sidewaysDir.
    float sidewaysSlip = 0.0f;
    ColliderHandle collider;
    BodyHandle body;  // the touched collider's body, if it has one
    std::uint64_t colliderUserValue = 0;
};

}  // namespace engine::physics

#pragma once
// A hinge between a body and another body (or the world). Angles are in degrees, as the
// game's content states them.
#include <glm/vec3.hpp>

#include "engine/physics/physics_types.h"

namespace engine::physics {

struct HingeLimits {
    bool enabled = false;
    float minDegrees = 0.0f;
    float maxDegrees = 0.0f;
};

// Drives the hinge toward a turning speed with at most `force` N m.
struct HingeMotor {
    bool enabled = false;
    float targetVelocityDegrees = 0.0f;  // per second
    float force = 0.0f;
};

// Pulls the hinge toward a target angle: torque = spring * error - damper * speed.
struct HingeSpring {
    bool enabled = false;
    float spring = 0.0f;  // N m per radian
    float damper = 0.0f;  // N m s per radian
    float targetDegrees = 0.0f;
};

struct HingeDesc {
    BodyHandle body;
    BodyHandle connectedBody;  // null: the hinge holds the body to the world
    // In the body's object space. The connected side is placed where the anchor is when the
    // hinge is created or reconnected, so nothing jumps.
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    HingeLimits limits;
    HingeMotor motor;
    HingeSpring spring;
    // Hinged bodies ignore each other's colliders unless this is set.
    bool enableCollision = false;
    // False: made now but holding nothing until switched on.
    bool enabled = true;
};

}  // namespace engine::physics

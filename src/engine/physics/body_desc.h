#pragma once
// The settings a rigid body starts with; each can also be changed later through the world.
#include "engine/physics/physics_types.h"

namespace engine::physics {

struct BodyDesc {
    BodyType type = BodyType::Dynamic;
    Pose pose;
    float mass = 1.0f;  // kg; only dynamic bodies use it
    // Velocity damping per second: each step v *= 1 / (1 + drag * dt).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Race cars must never freeze mid-race, so bodies stay awake unless told otherwise.
    bool canSleep = false;
    float maxAngularVelocity = 7.0f;  // rad/s
    glm::vec3 linearVelocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    // False: made now but left out of the simulation (no contacts, no queries, no cost per
    // step) until switched on, which then allocates nothing.
    bool active = true;
};

}  // namespace engine::physics

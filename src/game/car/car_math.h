#pragma once
// Angle and rotation helpers with the conventions the car code relies on: +Z forward,
// +Y up, positive yaw turns toward +X (right, clockwise seen from above); angles in
// degrees unless named otherwise.
#include <algorithm>
#include <cmath>

#include "engine/base/maths.h"

namespace car_math {

constexpr float Rad2Deg = 57.29577951308232f;
constexpr float Deg2Rad = 1.0f / Rad2Deg;

// Normalised, or zero for a vector of length 1e-5 or less.
inline glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// The unsigned angle between two vectors; 0 when either has (almost) no length.
inline float Angle(const glm::vec3& from, const glm::vec3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * Rad2Deg;
}

// The angle from one vector to another, signed by the turn about `axis`.
inline float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

// The angle between two rotations; 0 when they agree within a dot product of 0.999999.
inline float Angle(const glm::quat& a, const glm::quat& b) {
    const float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Rad2Deg;
}

// Turns `from` toward `to` by at most maxDegrees along the shorter arc.
inline glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

// Turns `current` toward the direction of `target` by at most maxRadians, keeping the
// length of `current`.
inline glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target,
                               float maxRadians) {
    const float length = glm::length(current);
    const glm::vec3 to = NormalizedOrZero(target);
    if (length <= 1e-5f || to == glm::vec3(0.0f) || maxRadians <= 0.0f) return current;
    const glm::vec3 from = current / length;
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadians) return to * length;
    glm::vec3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any axis across them will do; prefer turning about up.
        axis =
            std::fabs(from.y) < 0.99f ? glm::cross(from, glm::vec3(0, 1, 0)) : glm::vec3(1, 0, 0);
    }
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * from * length;
}

// The shortest-arc rotation taking direction `from` to direction `to`.
inline glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = NormalizedOrZero(from);
    const glm::vec3 b = NormalizedOrZero(to);
    if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) return glm::quat(1, 0, 0, 0);
    const float d = glm::dot(a, b);
    if (d < -0.999999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(a, b);
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

// Yaw in degrees mapped to (-180, 180].
inline float SignedYaw(float yawDegrees) {
    float h = std::fmod(yawDegrees, 360.0f);
    if (h < 0.0f) h += 360.0f;
    return h > 180.0f ? h - 360.0f : h;
}

}  // namespace car_math

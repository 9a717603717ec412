/*
 * Stateless functions behind the chase camera: angle and step helpers, the follow pose, and the
 * field of view, where the results of SpeedRatio and FovAtTop feed DesiredFov.
 */
#include "game/world/player_cam_math.h"

#include <algorithm>
#include <cmath>

namespace player_cam_math {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float DeltaAngle(float current, float target) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: from 350
    // to 10 the difference is -340, which becomes 20.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float TurnToward(float current, float target, float fraction) {
    return current + DeltaAngle(current, target) * fraction;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 TargetPosition(const glm::vec3& carPosition, const glm::vec3& carForward,
                         const glm::quat& rigRotation, float offset) {
    const glm::vec3 backward = rigRotation * glm::vec3(0.0f, 0.0f, -1.0f);
    return carPosition + glm::vec3(0.0f, FollowHeight, 0.0f) + backward * offset +
           glm::vec3(-SideShift * carForward.x, 0.0f, 0.0f);
}

glm::vec3 TargetEulerAngles(float carPitch, const glm::vec3& carForward) {
    return {carPitch + PitchDown, HeadingYaw * carForward.x, 0.0f};
}

float SpeedRatio(float speedKmh, float referenceKmh) {
    return referenceKmh > 0.0f ? speedKmh / referenceKmh : 0.0f;
}

float FovAtTop(float startFov, float maxFov, float fovMultiplier, float fovScale) {
    // A multiplier of 1 gives maxFov and 0 gives startFov, before scaling. With 60, 80, a
    // multiplier of 1.5 and scale 1 the result is 80 + 20 × 0.5 = 90, above maxFov.
    return fovScale * (maxFov + (maxFov - startFov) * (fovMultiplier - 1.0f));
}

float DesiredFov(float startFov, float fovAtTop, float speedRatio) {
    return startFov + (fovAtTop - startFov) * Clamp01(speedRatio);
}

}  // namespace player_cam_math

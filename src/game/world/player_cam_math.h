#pragma once
// The chase rig's pose and view rules as plain functions of the car and the rig, so the
// component only gathers inputs and writes results. Angles in degrees; the rig expects
// a track laid along world +Z.
#include "engine/base/maths.h"

namespace player_cam_math {

// The follow point sits this far above the car.
constexpr float FollowHeight = 3.0f;
// Largest sideways shift of the rig, against the car's sideways heading (metres).
constexpr float SideShift = 1.5f;
// Largest yaw of the rig toward the car's heading.
constexpr float HeadingYaw = 15.0f;
// How far the rig looks down from the car's own pitch.
constexpr float PitchDown = 30.0f;
// The view and the lens close this fraction of their gap per second.
constexpr float ViewRate = 5.0f;

float Clamp01(float value);

// The signed difference target - current brought into (-180, 180].
float DeltaAngle(float current, float target);
// current + the shorter-way difference to target, times fraction.
float TurnToward(float current, float target, float fraction);
// Moves toward target by at most maxDelta, landing on it when closer than that.
float MoveTowards(float current, float target, float maxDelta);

// Where the rig wants to be: above the car, `offset` metres along the rig's own
// backward axis, and shifted sideways against the car's heading.
glm::vec3 TargetPosition(const glm::vec3& carPosition, const glm::vec3& carForward,
                         const glm::quat& rigRotation, float offset);
// The rig's wanted Euler angles (pitch, yaw, roll): it never rolls.
glm::vec3 TargetEulerAngles(float carPitch, const glm::vec3& carForward);

// The speed over the reference top speed, not clamped; 0 when the reference is not a
// positive speed (a tuning slider at 0 must not blow the view up).
float SpeedRatio(float speedKmh, float referenceKmh);
// The field of view at the reference top speed for a boost multiplier and a model scale.
float FovAtTop(float startFov, float maxFov, float fovMultiplier, float fovScale);
// The view the camera eases toward; the speed ratio is clamped to [0, 1] here, so a
// car above the reference top speed keeps the top view.
float DesiredFov(float startFov, float fovAtTop, float speedRatio);

}  // namespace player_cam_math

#pragma once
// The shapes a value follows between its start and its end: straight blends and
// rotations, the decaying swing of a punch and the random jitter of a shake. Pure
// functions of time, so a tween can be rendered at any moment in any order.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

namespace engine::detail {

// Every tweened value travels packed in a vec4; rotations are packed as (x, y, z, w).
glm::vec4 PackRotation(const glm::quat& q);
glm::quat UnpackRotation(const glm::vec4& v);

// Blend from start to end at eased fraction e; e of exactly 0 or 1 gives the end
// points bit for bit. Rotations take the shortest arc.
glm::vec4 BlendValue(const glm::vec4& start, const glm::vec4& end, float e);
glm::vec4 BlendRotation(const glm::vec4& start, const glm::vec4& end, float e);

// A rotation end given relative to the start turns on from the start.
glm::vec4 ComposeRotation(const glm::vec4& start, const glm::vec4& relative);

// Swing of a punch at fraction t, as a multiple of the punch vector: starts and
// ends at exactly 0, swings `vibrato` times a second with a linearly decaying
// reach; elasticity (0..1) is how far it swings back past the start.
float PunchWave(float t, float duration, int vibrato, float elasticity);

// Offset of a shake at fraction t, per component in [-1, 1] times a fading reach:
// a new random offset `vibrato` times a second, blended linearly, starting and
// ending at exactly 0. The same seed gives the same shake.
glm::vec4 ShakeOffset(float t, float duration, int vibrato, std::uint64_t seed);

}  // namespace engine::detail

#pragma once
// Tweens of a transform's world position and local scale, keyed on the transform, so
// KillByTarget(&transform) stops every motion of it. A transform destroyed while its
// tween runs is simply left alone.
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace CarsMerge::TransformTweens {

engine::Tween Move(engine::Transform& transform, const glm::vec3& to, float seconds);
engine::Tween Scale(engine::Transform& transform, const glm::vec3& to, float seconds);
engine::Tween PunchScale(engine::Transform& transform, const glm::vec3& punch, float seconds,
                         int vibrato, float elasticity);
void Stop(engine::Transform& transform);

}  // namespace CarsMerge::TransformTweens

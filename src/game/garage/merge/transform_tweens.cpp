/*
 * Builds tweens on the engine's shared scheduler that read and write a transform through a pair of
 * lambdas. Both lambdas hold a Ref and test it on each call, so a tween that outlives its
 * transform does nothing. The transform's address is the tag on every tween made here, and Stop
 * finds them by it.
 */
#include "game/garage/merge/transform_tweens.h"

#include "engine/core/engine.h"

namespace CarsMerge::TransformTweens {

namespace {
engine::Tweens& Scheduler() { return engine::Engine::Current().tweens(); }
}  // namespace

engine::Tween Move(engine::Transform& transform, const glm::vec3& to, float seconds) {
    engine::Ref<engine::Transform> target(&transform);
    return Scheduler()
        .To([target] { return target ? target->position() : glm::vec3(0.0f); },
            [target](glm::vec3 p) {
                if (target) target->SetPosition(p);
            },
            to, seconds)
        .SetTarget(&transform);
}

// A missing target reads as the neutral scale 1; the value goes nowhere, as the setter tests the
// target too.
engine::Tween Scale(engine::Transform& transform, const glm::vec3& to, float seconds) {
    engine::Ref<engine::Transform> target(&transform);
    return Scheduler()
        .To([target] { return target ? target->localScale() : glm::vec3(1.0f); },
            [target](glm::vec3 s) {
                if (target) target->SetLocalScale(s);
            },
            to, seconds)
        .SetTarget(&transform);
}

engine::Tween PunchScale(engine::Transform& transform, const glm::vec3& punch, float seconds,
                         int vibrato, float elasticity) {
    engine::Ref<engine::Transform> target(&transform);
    return Scheduler()
        .Punch([target] { return target ? target->localScale() : glm::vec3(1.0f); },
               [target](glm::vec3 s) {
                   if (target) target->SetLocalScale(s);
               },
               punch, seconds, vibrato, elasticity)
        .SetTarget(&transform);
}

// Ends moves and scalings alike, since they share one tag. To stop just one of them, keep the
// returned tween and kill that.
void Stop(engine::Transform& transform) { Scheduler().KillByTarget(&transform); }

}  // namespace CarsMerge::TransformTweens

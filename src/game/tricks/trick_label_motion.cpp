/*
 * Starts the tweens that fade, slide and scale the trick labels. Each kind has its own kill
 * target: the group for alpha, the text for size and the text's transform for position, so
 * stopping one kind leaves the others running. Show, Pulse and Shrink first stop the kinds they
 * are about to drive, because FadeTo and ScaleTo stop nothing themselves.
 */
#include "game/tricks/trick_label_motion.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace TrickLabelMotion {

namespace {
engine::Tweens& Scheduler() { return engine::Engine::Current().tweens(); }
// The size tweens are keyed on the label, the slides on its transform.
const void* SizeTarget(engine::Text& text) { return &text; }
const void* SlideTarget(engine::Text& text) { return &text.transform(); }
}  // namespace

void FadeTo(engine::CanvasGroup& group, float alpha, float time) {
    // Both callbacks test the Ref, so a group that is gone by then is neither read nor written.
    engine::Ref<engine::CanvasGroup> target(&group);
    Scheduler()
        .To([target] { return target ? target->alpha : 0.0f; },
            [target](float a) {
                if (target) target->alpha = a;
            },
            alpha, time)
        .SetTarget(&group);
}

void ScaleTo(engine::Text& text, float scale, float time) {
    engine::Ref<engine::Transform> target(&text.transform());
    Scheduler()
        .To([target] { return target ? target->localScale() : glm::vec3(1.0f); },
            [target](glm::vec3 s) {
                if (target) target->SetLocalScale(s);
            },
            glm::vec3(scale, scale, 1.0f), time)
        .SetTarget(SizeTarget(text));
}

void StopSize(engine::Text& text) { Scheduler().KillByTarget(SizeTarget(text)); }
void StopSlide(engine::Text& text) { Scheduler().KillByTarget(SlideTarget(text)); }

void Show(engine::CanvasGroup& group, engine::Text& text, bool shown) {
    const float time = shown ? ShowTime : HideTime;
    // A hide that comes during a show would otherwise leave two fades writing the same alpha.
    Scheduler().KillByTarget(&group);
    FadeTo(group, shown ? 1.0f : 0.0f, time);

    StopSlide(text);
    StopSize(text);
    engine::Ref<engine::Transform> target(&text.transform());
    // Showing heads for (0, 0) and hiding for (0, 100); z keeps its present value.
    const glm::vec3 place(0.0f, shown ? ShownHeight : HiddenHeight,
                          text.transform().localPosition().z);
    Scheduler()
        .To([target] { return target ? target->localPosition() : glm::vec3(0.0f); },
            [target](glm::vec3 p) {
                if (target) target->SetLocalPosition(p);
            },
            place, time)
        .SetTarget(SlideTarget(text));
    ScaleTo(text, ShownScale, time);
}

void Pulse(engine::Text& text) {
    StopSize(text);
    // Set only after StopSize, or the old size tween would overwrite the jump.
    text.transform().SetLocalScale(glm::vec3(PulseScale, PulseScale, 1.0f));
    ScaleTo(text, ShownScale, PulseTime);
}

void Shrink(engine::Text& text) {
    StopSize(text);
    ScaleTo(text, TimeoutScale, TimeoutTime);
}

}  // namespace TrickLabelMotion

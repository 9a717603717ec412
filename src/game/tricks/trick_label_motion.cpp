/*
 * Animates the trick labels with tweens on the engine's scheduler: a group's alpha, a number's
 * local position and a number's scale move independently. Each kind carries its own target
 * pointer, which is also the key for stopping it. FadeTo and ScaleTo just start a tween, so Show,
 * Pulse and Shrink first kill the one that would write the same value.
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
// The tweens hold plain pointers, small enough for their callbacks to stay off the heap
// while racing; the panel that owns the labels stops them (Stop) before the labels go.
}  // namespace

void FadeTo(engine::CanvasGroup& group, float alpha, float time) {
    engine::CanvasGroup* target = &group;
    Scheduler()
        .To([target] { return target->alpha; }, [target](float a) { target->alpha = a; }, alpha,
            time)
        .SetTarget(&group);
}

void ScaleTo(engine::Text& text, float scale, float time) {
    engine::Transform* target = &text.transform();
    Scheduler()
        .To([target] { return target->localScale(); },
            [target](glm::vec3 s) { target->SetLocalScale(s); }, glm::vec3(scale, scale, 1.0f),
            time)
        .SetTarget(SizeTarget(text));
}

void StopSize(engine::Text& text) { Scheduler().KillByTarget(SizeTarget(text)); }
void StopSlide(engine::Text& text) { Scheduler().KillByTarget(SlideTarget(text)); }

// Meant for teardown, so it asks TryCurrent and does nothing once the engine is gone. The text
// must still be alive, since its transform is read for the slide key.
void Stop(engine::CanvasGroup* group, engine::Text* text) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return;
    if (group) engine->tweens().KillByTarget(group);
    if (text) {
        engine->tweens().KillByTarget(SizeTarget(*text));
        engine->tweens().KillByTarget(SlideTarget(*text));
    }
}

void Show(engine::CanvasGroup& group, engine::Text& text, bool shown) {
    const float time = shown ? ShowTime : HideTime;
    Scheduler().KillByTarget(&group);
    FadeTo(group, shown ? 1.0f : 0.0f, time);

    StopSlide(text);
    StopSize(text);
    engine::Transform* target = &text.transform();
    // An absolute place, not an offset: a hide cut short by a new show still ends at height 0.
    // Depth is kept.
    const glm::vec3 place(0.0f, shown ? ShownHeight : HiddenHeight,
                          text.transform().localPosition().z);
    Scheduler()
        .To([target] { return target->localPosition(); },
            [target](glm::vec3 p) { target->SetLocalPosition(p); }, place, time)
        .SetTarget(SlideTarget(text));
    // Applies to hiding too: a number left at 0.95 by Shrink grows back to 1.1 while it fades out.
    ScaleTo(text, ShownScale, time);
}

void Pulse(engine::Text& text) {
    // A size tween still running would overwrite the jump to 1.15.
    StopSize(text);
    text.transform().SetLocalScale(glm::vec3(PulseScale, PulseScale, 1.0f));
    ScaleTo(text, ShownScale, PulseTime);
}

void Shrink(engine::Text& text) {
    StopSize(text);
    ScaleTo(text, TimeoutScale, TimeoutTime);
}

}  // namespace TrickLabelMotion

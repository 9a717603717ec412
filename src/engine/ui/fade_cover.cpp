/*
 * Fades by driving the alpha of a CanvasGroup on the same object, which also covers anything below
 * it. FadeIn and FadeOut set touch blocking first, then share Fade, which keeps the running tween
 * in _tween so that the next fade or a disable can kill it.
 */
#include "engine/ui/fade_cover.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

SM_DEFINE_COMPONENT(FadeCover) { f("stretchToScreen", &FadeCover::stretchToScreen); }

void FadeCover::Awake() {
    RectTransform& r = RectTransform::Of(gameObject());
    if (stretchToScreen) r.StretchToParent();
    // A graphic already on the object is kept as it is.
    if (!gameObject().GetComponent<Graphic>())
        gameObject().AddComponent<Image>()->color = {0, 0, 0, 1};
    group();
}

void FadeCover::OnDisable() { _tween.Kill(); }

CanvasGroup& FadeCover::group() {
    if (auto* g = gameObject().GetComponent<CanvasGroup>()) return *g;
    return *gameObject().AddComponent<CanvasGroup>();
}

float FadeCover::alpha() const {
    auto* g = gameObject().GetComponent<CanvasGroup>();
    return g ? g->alpha : 1.0f;
}

bool FadeCover::blocksTouches() const {
    auto* g = gameObject().GetComponent<CanvasGroup>();
    return g && g->blocksRaycasts;
}

// The alpha is set to from before the tween is made, because the tween's getter reads it. With
// seconds at 0 the alpha goes straight to the end and the returned Tween is a default one, with no
// fade behind it.
Tween FadeCover::Fade(float from, float to, float seconds) {
    _tween.Kill();
    CanvasGroup& g = group();
    g.alpha = seconds > 0.0f ? from : to;
    if (seconds <= 0.0f) return {};
    // A Ref lets the callbacks notice when the group is gone.
    Ref<CanvasGroup> target = &g;
    _tween = Engine::Current()
                 .tweens()
                 .To([target] { return target ? target->alpha : 0.0f; },
                     [target](float a) {
                         if (target) target->alpha = a;
                     },
                     to, seconds)
                 .SetTarget(this)
                 .SetUpdate(true);
    return _tween;
}

Tween FadeCover::FadeIn(float seconds) {
    group().blocksRaycasts = true;
    return Fade(0.0f, 1.0f, seconds);
}

Tween FadeCover::FadeOut(float seconds) {
    group().blocksRaycasts = false;
    return Fade(1.0f, 0.0f, seconds);
}

}  // namespace engine

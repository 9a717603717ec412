/*
 * Plays a named clip as one tween from 0 to 1, whose setter blends alpha, scale and position
 * between the clip's two ends, relative to a stored rest pose. Play looks the clip up, stops the
 * running tween, shows the first step at once and starts the new tween; its completion leads to
 * Ended, which raises the events. The rest pose has to be captured before the first Play, which
 * Awake does ahead of OnEnable.
 */
#include "engine/ui/screen_animator.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

SM_DEFINE_COMPONENT(ScreenAnimator) {
    f("clips", &ScreenAnimator::clips);
    f("defaultState", &ScreenAnimator::defaultState);
    f("realTime", &ScreenAnimator::realTime);
}

const std::vector<ScreenClip>& ScreenAnimator::DefaultClips() {
    static const std::vector<ScreenClip> clips = {
        {"Open1", 0.3f, {0, 1}, {0.85f, 1}, {0, 0}, {0, 0}, Ease::OutBack},
        {"Open2", 0.35f, {0, 1}, {1, 1}, {0, -300}, {0, 0}, Ease::OutQuad},
        {"Open3", 0.45f, {0, 1}, {0.5f, 1}, {0, 0}, {0, 0}, Ease::OutBack},
        {"Close", 0.25f, {1, 0}, {1, 0.9f}, {0, 0}, {0, 0}, Ease::InQuad},
    };
    return clips;
}

void ScreenAnimator::Awake() { CaptureRestPose(); }

// Call it only while no clip is running, or a half-animated pose becomes the one that later clips
// build on.
void ScreenAnimator::CaptureRestPose() {
    _restScale = transform().localScale();
    _restPosition = RectTransform::Of(gameObject()).anchoredPosition();
}

void ScreenAnimator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

// The tween's callbacks hold this component, so it must not run on once the component is disabled.
void ScreenAnimator::OnDisable() { _tween.Kill(); }

// Own clips replace the built-in ones entirely rather than adding to them. With duplicate names
// the first wins. The pointer leads into the vector and is good only until that changes.
const ScreenClip* ScreenAnimator::Find(std::string_view state) const {
    for (const ScreenClip& c : clips.empty() ? DefaultClips() : clips)
        if (c.name == state) return &c;
    return nullptr;
}

bool ScreenAnimator::HasState(std::string_view state) const { return Find(state) != nullptr; }

void ScreenAnimator::PlayOpen(int number) { Play("Open" + std::to_string(number)); }

void ScreenAnimator::Apply(const ScreenClip& c, float t) {
    // Overshooting eases (OutBack) may carry t past 1: a pop in size, never in alpha.
    if (auto* group = gameObject().GetComponent<CanvasGroup>())
        group->alpha = std::clamp(c.alpha.x + (c.alpha.y - c.alpha.x) * t, 0.0f, 1.0f);
    // At t = 1.1 a scale from 0.85 to 1 gives 0.85 + 0.15 * 1.1 = 1.015, slightly over the rest
    // size.
    const float s = c.scale.x + (c.scale.y - c.scale.x) * t;
    transform().SetLocalScale({_restScale.x * s, _restScale.y * s, _restScale.z});
    // A clip without offsets leaves the position alone, so other code may move the element while
    // it plays.
    if (c.offsetFrom != glm::vec2(0.0f) || c.offsetTo != glm::vec2(0.0f))
        RectTransform::Of(gameObject())
            .SetAnchoredPosition(_restPosition + c.offsetFrom + (c.offsetTo - c.offsetFrom) * t);
}

void ScreenAnimator::Play(std::string_view state) {
    const ScreenClip* found = Find(state);
    if (!found) {
        Log::Warning("ScreenAnimator on \"" + gameObject().name + "\": no state \"" +
                     std::string(state) + "\".");
        return;
    }
    _tween.Kill();
    // Copied because the tween outlives this call and the public clips vector may change
    // meanwhile.
    const ScreenClip clip = *found;
    _state = clip.name;
    // The tween reads its starting value from here, so without the reset it would start from where
    // the last clip stopped.
    _t = 0.0f;
    Apply(clip, 0.0f);
    _tween = Engine::Current()
                 .tweens()
                 .To([this] { return _t; },
                     [this, clip](float t) {
                         _t = t;
                         Apply(clip, t);
                     },
                     1.0f, clip.duration)
                 .SetEase(clip.ease)
                 .SetTarget(this)
                 .SetUpdate(realTime)
                 .OnComplete([this] { Ended(); });
}

void ScreenAnimator::Ended() {
    // Copied: a handler may start the next state.
    const std::string ended = _state;
    // The checks below use the copy, so they still name the finished state if a handler has
    // started another. A state such as "Idle" raises this event alone.
    onStateEnd.Raise(ended);
    if (ended.starts_with("Open"))
        onOpenEnd.Raise();
    else if (ended == "Close")
        onCloseEnd.Raise();
}

}  // namespace engine

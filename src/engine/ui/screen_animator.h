#pragma once
// The open and close animations of a screen, played as tweens on its canvas group's
// alpha and its rect's scale and position. States are named: "Open1", "Open2" and
// "Open3" (the ways a screen can come in) and "Close". Enabling the object plays the
// default state; the game asks for a state by name (SetTrigger) and hears when one
// has run to its end. A state interrupted by another never reports its end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/screen_clip.h"

namespace engine {

class ScreenAnimator : public Component {
    SM_COMPONENT(ScreenAnimator, Component)
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The states; empty means the built-in ones (DefaultClips).
    std::vector<ScreenClip> clips;
    // Played whenever the object is enabled; "" plays nothing.
    std::string defaultState = "Open1";
    // On real time, so screens keep moving while the game is paused.
    bool realTime = true;

    // Raised with the state's name when a state has run to its end; then onOpenEnd for
    // the "Open..." states, onCloseEnd for "Close".
    Event<std::string_view> onStateEnd;
    Event<> onOpenEnd;
    Event<> onCloseEnd;

    // Starts a state from its beginning; an unknown name logs a warning and changes
    // nothing.
    void Play(std::string_view state);
    void SetTrigger(std::string_view state) { Play(state); }
    void PlayOpen(int number);
    void PlayClose() { Play("Close"); }

    const std::string& currentState() const { return _state; }
    bool isPlaying() const { return _tween.IsActive(); }
    bool HasState(std::string_view state) const;
    // Takes the element's current scale and position as the pose the states are
    // relative to (done when the component wakes).
    void CaptureRestPose();

    // Open1: fade in while growing from 85 %; Open2: fade in sliding up from below;
    // Open3: pop in from half size; Close: fade out while shrinking to 90 %.
    static const std::vector<ScreenClip>& DefaultClips();

  private:
    const ScreenClip* Find(std::string_view state) const;
    void Apply(const ScreenClip& clip, float t);
    void Ended();

    std::string _state;
    Tween _tween;
    float _t = 0.0f;
    glm::vec3 _restScale{1.0f};
    glm::vec2 _restPosition{0.0f};
};

}  // namespace engine

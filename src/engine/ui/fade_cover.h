#pragma once
// The full-screen cover that fades the picture out and in around scene loads and
// track resets. FadeIn covers the screen: from clear to opaque, blocking touches from
// its first moment. FadeOut uncovers it: from opaque to clear, letting touches through
// at once. Both run on real time, so they keep going while the game is paused, and a
// new fade replaces one still running.
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;

class FadeCover : public Component {
    SM_COMPONENT(FadeCover, Component)
  public:
    // Adds what the cover needs when missing: a canvas group, and a black image
    // stretched over its parent (the canvas) when stretchToScreen is on.
    void Awake() override;
    void OnDisable() override;

    bool stretchToScreen = true;

    // Returns the fade's tween (for an OnComplete); seconds <= 0 jumps to the end.
    Tween FadeIn(float seconds);
    Tween FadeOut(float seconds);

    float alpha() const;
    bool blocksTouches() const;
    CanvasGroup& group();

  private:
    Tween Fade(float from, float to, float seconds);
    Tween _tween;
};

}  // namespace engine

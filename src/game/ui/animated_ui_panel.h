#pragma once
// The open and close behaviour every animated screen shares. A screen opens by
// switching its object on (after an optional delay on real time) and playing one of
// its "Open" states; it takes presses only once that animation has ended, stops
// taking them the moment it starts closing, and switches itself off when the closing
// animation has ended.
#include "engine/ui/canvas_group.h"
#include "engine/ui/screen_animator.h"
#include "game/core/engine_names.h"

class AnimatedUIPanel : public Component {
    SM_COMPONENT(AnimatedUIPanel, Component)
  public:
    void Awake() override;
    void OnDestroy() override;

    // After `delay` seconds of real time: switch the screen on; the animator plays its
    // default state.
    void Open(float delay);
    // After `delay` seconds of real time: switch the screen on and play "Open<animNum>".
    void Open(int animNum, float delay);
    // At once: stop taking presses and play "Close".
    void Close();

    // The animation events at the ends of the opening and closing states.
    void OnAnimationOpen();
    void OnAnimationClose();

    engine::ScreenAnimator* Animator();
    engine::CanvasGroup* Group();

  private:
    void Activate(int animNum);
    // The panel's object may still be switched off (so not yet awake) when the flow
    // first talks to it: the parts are taken on first use as well.
    void TakeParts();

    Ref<engine::ScreenAnimator> _animator;
    Ref<engine::CanvasGroup> _canvasGroup;
    bool _init = false;  // kept for scene files that set it; nothing reads it
    bool _listening = false;
};

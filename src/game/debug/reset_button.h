#pragma once
// The in-race restart: reloads the level and reports the race as restarted, with the
// time so far and how far along the track the player had come.
#include "engine/ui/button.h"
#include "game/core/engine_names.h"

class ResetButton : public Component {
    SM_COMPONENT(ResetButton, Component)
  public:
    void Start() override;
    void OnDestroy() override;
    void OnClick();

    // Progress (0..1) as the restart reports it: a whole percentage, halves to even.
    static int ReportedProgress(float progress);

  private:
    Ref<engine::Button> _button;
};

#pragma once
// On the plain win screen: on a level that offers a reward car, opens the reward car
// screen over it a moment after the win screen first shows.
#include "game/core/engine_names.h"

class RewardPanelOpener : public Component {
    SM_COMPONENT(RewardPanelOpener, Component)
  public:
    void Start() override;
    void OnDestroy() override;

  private:
    void OpenRewardPanel();

    float _openDelay = 0.0f;  // real seconds after the win screen first shows
};

#pragma once
// The button that opens the collection screen, with a red dot that lights when some
// listed model can be bought or upgraded with the coins at hand (and, by its rank,
// while any tile's dot is lit). The screen is found in the loaded level, switched off
// or not, so the button can sit on any screen of the level.
#include "engine/ui/button.h"
#include "game/core/engine_names.h"

class CollectionPanel;
class RedDotIndicator;

class CollectionOpenButton : public Component {
    SM_COMPONENT(CollectionOpenButton, Component)
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnBtnClick();
    // Some listed model can be bought or upgraded now.
    static bool AnythingAvailable();

  private:
    Ref<RedDotIndicator> _redDot;
};

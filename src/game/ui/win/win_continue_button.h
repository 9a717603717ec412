#pragma once
// Leaves the won level through the screen flow when the Button on the same object is
// pressed: the win screen's continue button and the bonus screen's decline button.
#include "game/core/engine_names.h"

namespace engine {
class Button;
}

class WinContinueButton : public Component {
    SM_COMPONENT(WinContinueButton, Component)
  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    Ref<engine::Button> _button;  // the Button of this object, taken when created
};

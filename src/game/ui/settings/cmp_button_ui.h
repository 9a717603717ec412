#pragma once
// The button that reopens the consent service's settings, shown only where the law
// asks for one (decided once, when it is created).
#include "engine/ui/button.h"
#include "game/core/engine_names.h"

class CMPButtonUi : public Component {
    SM_COMPONENT(CMPButtonUi, Component)
  public:
    void Awake() override;
    void OnDestroy() override;
    void OpenCMPButton();
    // The settings screen was asked for and has not closed yet.
    bool IsWaiting() const { return _waiting; }

  private:
    Ref<engine::Button> _button;
    bool _waiting = false;
};

#pragma once
// A coin label that follows the saved balance: it shows the balance when it first
// appears and after every change while it is shown, and catches up when it is shown
// again after changes it missed.
#include "engine/ui/text.h"
#include "game/core/engine_names.h"

class CoinsInfo : public Component {
    SM_COMPONENT(CoinsInfo, Component)
  public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Subscribe();
    void Unsubscribe();
    void Show(int coins);

    Ref<engine::Text> _text;  // the label on this object when not set
    bool _initialiezed = false;
    bool _subscribed = false;
};

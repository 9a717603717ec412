#pragma once
// A consent screen of the game's own, with the terms and privacy links and an accept
// button; it can stand in a scene before any sound manager exists. Ads take their
// consent from the consent service's flow, not from this screen.
#include "engine/ui/button.h"
#include "game/core/engine_names.h"

class GDPRPanel : public Component {
    SM_COMPONENT(GDPRPanel, Component)
  public:
    void Awake() override;
    void OnDestroy() override;

    void OnTerms_BtnClick();
    void OnPrivacy_BtnClick();
    void OnAccept_BtnClick();
    Event<> OnAccept;

  private:
    Ref<engine::Button> _termsButton;
    Ref<engine::Button> _privacyButton;
    Ref<engine::Button> _acceptButton;
};

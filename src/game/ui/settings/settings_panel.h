#pragma once
// The settings screen, opened from the menu: the sound switch (a cross over the sound
// icon while sound is off), the privacy settings of the consent service, and the way
// to the rating screen.
#include "engine/ui/button.h"
#include "game/core/engine_names.h"

class SettingsPanel : public Component {
    SM_COMPONENT(SettingsPanel, Component)
  public:
    void Awake() override;
    void OnDestroy() override;

    void Open();
    void OnClose_BtnClick();
    void OnSound_BtnClick();
    void OnPrivacy_BtnClick();
    void OnRateUs_BtnClick();

    bool SoundsEnabled() const { return _soundsEnabled; }

  private:
    void Bind();
    void ShowCross();

    Ref<GameObject> _soundsCross;
    Ref<GameObject> _rateUsPanel;
    Ref<engine::Button> _closeButton;
    Ref<engine::Button> _soundButton;
    Ref<engine::Button> _privacyButton;
    Ref<engine::Button> _rateUsButton;
    bool _soundsEnabled = true;
    bool _bound = false;
};

// On the menu's settings button: opens the settings screen.
class SettingsPanelOpener : public Component {
    SM_COMPONENT(SettingsPanelOpener, Component)
  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    Ref<SettingsPanel> _settingsPanel;
    Ref<engine::Button> _button;
};

/*
 * Drives the settings screen and the menu button that opens it. The opener finds the panel on the
 * first press and calls Open, which connects the buttons, switches the object on and reads the
 * saved sound switch. From then on the panel's own flag, the saved value and the cross change
 * together with each sound press. Privacy requests go to the consent service, and closing also
 * hides the car viewer's two cameras.
 */
#include "game/ui/settings/settings_panel.h"

#include "game/core/key_save.h"
#include "game/garage/car_render_manager.h"
#include "game/services/ads_manager.h"
#include "game/ui/button_click.h"
#include "game/world/sound_manager.h"
#include "sdk/consent/consent_manager.h"

SM_DEFINE_COMPONENT(SettingsPanel) {
    f("_soundsCross", &SettingsPanel::_soundsCross);
    f("_rateUsPanel", &SettingsPanel::_rateUsPanel);
    f("_closeButton", &SettingsPanel::_closeButton);
    f("_soundButton", &SettingsPanel::_soundButton);
    f("_privacyButton", &SettingsPanel::_privacyButton);
    f("_rateUsButton", &SettingsPanel::_rateUsButton);
}

SM_DEFINE_COMPONENT(SettingsPanelOpener) {
    f("_settingsPanel", &SettingsPanelOpener::_settingsPanel);
}

namespace {
// The listener volume follows the saved switch.
void ApplySoundSetting() {
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeSoundsState();
}
}  // namespace

void SettingsPanel::Awake() { Bind(); }

void SettingsPanel::Bind() {
    // The screen may be opened before it ever woke (it starts switched off).
    if (_bound) return;
    // Both Awake and Open lead here, so without this flag each press would run its handler twice,
    // and the sound switch would flip back at once.
    _bound = true;
    auto bind = [this](const Ref<engine::Button>& button, void (SettingsPanel::*handler)()) {
        // A button that is not set is skipped; `this` is the owner that OnDestroy later uses to
        // remove the handler.
        if (auto* b = button.Get()) b->onClick.Add([this, handler] { (this->*handler)(); }, this);
    };
    bind(_closeButton, &SettingsPanel::OnClose_BtnClick);
    bind(_soundButton, &SettingsPanel::OnSound_BtnClick);
    bind(_privacyButton, &SettingsPanel::OnPrivacy_BtnClick);
    bind(_rateUsButton, &SettingsPanel::OnRateUs_BtnClick);
}

void SettingsPanel::OnDestroy() {
    for (auto* button : {&_closeButton, &_soundButton, &_privacyButton, &_rateUsButton})
        if (auto* b = button->Get()) b->onClick.RemoveOwner(this);
}

void SettingsPanel::ShowCross() {
    if (auto* cross = _soundsCross.Get()) cross->SetActive(!_soundsEnabled);
}

void SettingsPanel::Open() {
    Bind();
    gameObject().SetActive(true);
    // Read at every opening, so a value changed elsewhere is picked up. Anything but 1 counts as
    // off.
    _soundsEnabled = KeySave::GetInt(KeySave::sounds) == 1;
    ShowCross();
}

void SettingsPanel::OnSound_BtnClick() {
    _soundsEnabled = !_soundsEnabled;
    // Saved before it is applied, because ChangeSoundsState is not handed the new value. The click
    // comes last, after the new setting has been applied.
    KeySave::SetInt(KeySave::sounds, _soundsEnabled ? 1 : 0);
    ApplySoundSetting();
    ShowCross();
    PlayButtonClick();
}

void SettingsPanel::OnPrivacy_BtnClick() {
    sdk::ConsentManager* consent = AdsManager::Consent();
    if (!consent) {
        Log::Warning(
            "SettingsPanel: no consent service is running; the privacy settings cannot be shown.");
        return;
    }
    // The click waits for the service's callback and ignores its result; the lambda captures
    // nothing, so it does not need this panel to exist by then.
    consent->ShowPrivacySettings([](bool) { PlayButtonClick(); });
}

void SettingsPanel::OnRateUs_BtnClick() {
    if (auto* panel = _rateUsPanel.Get()) panel->SetActive(true);
    PlayButtonClick();
}

void SettingsPanel::OnClose_BtnClick() {
    gameObject().SetActive(false);
    if (auto* viewer = CarRenderManager::Instance()) {
        viewer->HideMainCam();
        viewer->HideSecondCam();
    }
    PlayButtonClick();
}

void SettingsPanelOpener::Awake() {
    _button = gameObject().GetComponent<engine::Button>();
    // The panel is looked up at the press, not here, and kept for later presses; if none is found,
    // the press does nothing.
    if (auto* b = _button.Get())
        b->onClick.Add(
            [this] {
                // The screen starts switched off, elsewhere on the canvas.
                if (!_settingsPanel)
                    _settingsPanel =
                        engine::Engine::Current().FindObjectOfType<SettingsPanel>(true);
                if (auto* panel = _settingsPanel.Get()) panel->Open();
            },
            this);
}

void SettingsPanelOpener::OnDestroy() {
    if (auto* b = _button.Get()) b->onClick.RemoveOwner(this);
}

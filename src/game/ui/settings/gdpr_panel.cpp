/*
 * Connects the three buttons to their actions: two open a link from the service settings, the
 * third closes the screen and announces the acceptance. Each handler ends with the click sound.
 */
#include "game/ui/settings/gdpr_panel.h"

#include "engine/net/url_opener.h"
#include "game/services/service_settings.h"
#include "game/ui/button_click.h"

SM_DEFINE_COMPONENT(GDPRPanel) {
    f("_termsButton", &GDPRPanel::_termsButton);
    f("_privacyButton", &GDPRPanel::_privacyButton);
    f("_acceptButton", &GDPRPanel::_acceptButton);
}

void GDPRPanel::Awake() {
    if (auto* b = _termsButton.Get()) b->onClick.Add([this] { OnTerms_BtnClick(); }, this);
    if (auto* b = _privacyButton.Get()) b->onClick.Add([this] { OnPrivacy_BtnClick(); }, this);
    if (auto* b = _acceptButton.Get()) b->onClick.Add([this] { OnAccept_BtnClick(); }, this);
}

void GDPRPanel::OnDestroy() {
    // The handlers capture `this`, so they must not outlive the panel.
    for (auto* button : {&_termsButton, &_privacyButton, &_acceptButton})
        if (auto* b = button->Get()) b->onClick.RemoveOwner(this);
}

void GDPRPanel::OnTerms_BtnClick() {
    engine::UrlOpener::Open(ServiceSettings::Current().termsUrl);
    PlayButtonClick();
}

void GDPRPanel::OnPrivacy_BtnClick() {
    engine::UrlOpener::Open(ServiceSettings::Current().privacyUrl);
    PlayButtonClick();
}

void GDPRPanel::OnAccept_BtnClick() {
    // Switched off before the event is raised, so listeners find the screen already hidden.
    gameObject().SetActive(false);
    OnAccept.Raise();
    PlayButtonClick();
}

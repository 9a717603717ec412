/*
 * Shows the button only if a consent service exists and requires it, and lets one settings request
 * run at a time. Presses made while waiting are ignored until the callback arrives.
 */
#include "game/ui/settings/cmp_button_ui.h"

#include "game/services/ads_manager.h"
#include "sdk/consent/consent_manager.h"

SM_DEFINE_COMPONENT(CMPButtonUi) {}

void CMPButtonUi::Awake() {
    sdk::ConsentManager* consent = AdsManager::Consent();
    gameObject().SetActive(consent && consent->IsConsentSettingsButtonRequired());
    _button = gameObject().GetComponent<engine::Button>();
    if (auto* b = _button.Get()) b->onClick.Add([this] { OpenCMPButton(); }, this);
}

void CMPButtonUi::OnDestroy() {
    if (auto* b = _button.Get()) b->onClick.RemoveOwner(this);
}

void CMPButtonUi::OpenCMPButton() {
    sdk::ConsentManager* consent = AdsManager::Consent();
    if (!consent || _waiting) return;
    _waiting = true;
    // The callback holds a Ref, not `this`, so an answer after the button is gone does nothing.
    Ref<CMPButtonUi> self(this);
    // A screen that fails to open only ends the wait; the player is not told.
    consent->ShowConsentSettings([self](bool) {
        if (auto* button = self.Get()) button->_waiting = false;
    });
}

/*
 * Taps the buttons of ad and consent screens with injected pointer events. One tap takes two
 * Ticks: TapButton sends the press, and the next Tick sends the release before it looks at
 * anything else. An ad is dealt with before a consent screen, and a timestamp of -1 means that its
 * wait has not begun.
 */
#include "app/service_screens_finger.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/services/ads_manager.h"
#include "sdk/ads/ad_screen.h"
#include "sdk/consent/consent_manager.h"

namespace {
constexpr int ServiceFinger = 8;
double RealTime() { return engine::Time::unscaledTime(); }
}  // namespace

bool ServiceScreensFinger::TapButton(const char* objectName) {
    for (engine::Button* b : engine::Engine::Current().FindObjectsOfType<engine::Button>()) {
        if (b->gameObject().name != objectName || !b->isActiveAndEnabled() || !b->IsInteractable())
            continue;
        auto* rect = b->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        // Kept for the release, so both events land on the same point even if the button has moved
        // by then.
        _tapAt = rect->ScreenCenter();
        engine::Input::InjectPointerDown(ServiceFinger, _tapAt);
        _tapDown = true;
        return true;
    }
    return false;
}

bool ServiceScreensFinger::Tick() {
    if (_tapDown) {
        engine::Input::InjectPointerUp(ServiceFinger, _tapAt);
        _tapDown = false;
        return true;
    }
    const double now = RealTime();
    if (sdk::AdScreen* ad = sdk::AdScreen::Showing()) {
        if (!ad->CanClose()) {
            _closeSeenAt = -1.0;
            return true;
        }
        if (_closeSeenAt < 0) _closeSeenAt = now;
        // With the button first seen at 10.0 and a delay of 0.4, the tap comes on the first Tick
        // from about 10.4 on. If no usable button is found, the timestamp stays and the next Tick
        // tries again.
        if (now - _closeSeenAt >= _options.closeDelay && TapButton("Ad Close")) {
            ++_adsClosed;
            _closeSeenAt = -1.0;
        }
        return true;
    }
    sdk::ConsentManager* consent = AdsManager::Consent();
    if (engine::GameObject* screen = consent ? consent->ScreenShowing() : nullptr) {
        if (_consentSeenAt < 0) _consentSeenAt = now;
        if (now - _consentSeenAt < _options.consentDelay) return true;
        // The first-launch screen is answered; a settings screen someone opened is closed.
        const bool firstLaunch = screen->name == "Consent Screen";
        const char* button = firstLaunch
                                 ? (_options.acceptConsent ? "Consent Accept" : "Consent Decline")
                                 : "Consent Close";
        if (TapButton(button)) {
            ++_consentAnswers;
            _consentSeenAt = -1.0;
        }
        return true;
    }
    // No consent screen is up, so the next one gets its full delay.
    _consentSeenAt = -1.0;
    return false;
}

/*
 * Subscribes to the network's interstitial events and asks for a new ad after a failed load, a
 * failed display or a close. Only the failed load waits first; the other two load at once. The
 * handlers work together through static state: the attempt count sets the delay, and the click
 * mark decides what the close reports.
 */
#include "game/services/interstital_ad.h"

#include <algorithm>
#include <cmath>

#include "game/core/delayed_call.h"
#include "game/core/key_save.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "sdk/ads/ad_network.h"

namespace {
using Type = AdsManager::AdType;
using Place = AdsManager::AdPlacement;
using Result = AdsManager::AdResult;
constexpr auto Kind = sdk::AdKind::Interstitial;
}  // namespace

float InterstitalAd::RetryDelay(int failures) {
    // Doubles with each failure up to the sixth: 1 gives 2 s, 3 gives 8 s, 6 and more give 64 s.
    return static_cast<float>(std::pow(2.0, std::min(6, failures)));
}

void InterstitalAd::InitializeAds(const std::string& adUnitId) {
    _adUnitId = adUnitId;
    _retryAttempt = 0;
    _clickedOnAd = false;
    sdk::AdNetwork* network = AdsManager::Network();
    if (!network) return;
    // The handlers are added before the first Load, so its outcome cannot be missed. Nothing here
    // removes them, so a second call would add them again.
    sdk::AdEvents& events = network->Events(Kind);
    events.loaded.Add([](const std::string&) { OnLoaded(); });
    events.loadFailed.Add([](const std::string&, const std::string&) { OnLoadFailed(); });
    events.displayFailed.Add([](const sdk::AdInfo&, const std::string&) { OnDisplayFailed(); });
    events.clicked.Add([](const sdk::AdInfo&) { OnClicked(); });
    events.hidden.Add([](const sdk::AdInfo&) { OnHidden(); });
    events.revenuePaid.Add([](const sdk::AdInfo& info) { OnRevenuePaid(info); });
    Load();
}

void InterstitalAd::Load() {
    if (sdk::AdNetwork* network = AdsManager::Network()) network->LoadAd(Kind, _adUnitId);
}

void InterstitalAd::OnLoaded() { _retryAttempt = 0; }

void InterstitalAd::OnLoadFailed() {
    ++_retryAttempt;
    DelayedCall(
        RetryDelay(_retryAttempt), [] { Load(); }, true);
}

void InterstitalAd::OnDisplayFailed() {
    Analytics::VideoAdsStarted(Type::interstitial, Place::between_scenes, Result::failed);
    Load();
}

void InterstitalAd::OnClicked() { _clickedOnAd = true; }

void InterstitalAd::OnHidden() {
    Load();
    AdsManager::ResetInterstitialTime();
    Analytics::VideoAdsWatch(Type::interstitial, Place::between_scenes,
                             _clickedOnAd ? Result::clicked : Result::watched);
    // Cleared only after the report has read it, so a click counts for one ad.
    _clickedOnAd = false;
    KeySave::SetInt(KeySave::interstitialShown, 1);
    // Raised last, so listeners find the report made and the shown flag set.
    OnAdsClose.Raise();
}

void InterstitalAd::OnRevenuePaid(const sdk::AdInfo& info) { Analytics::AdsRevenue(info); }

/*
 * Follows a rewarded ad from load to close: the displayed event clears the reward mark, the reward
 * event runs the stored callback and sets the mark, and the hidden event reports the outcome after
 * asking for the next ad. Failed loads use the delays of InterstitalAd but are counted separately
 * here.
 */
#include "game/services/rewarded_ad.h"

#include "game/core/delayed_call.h"
#include "game/services/analytics.h"
#include "game/services/interstital_ad.h"
#include "sdk/ads/ad_network.h"

namespace {
using Type = AdsManager::AdType;
using Result = AdsManager::AdResult;
constexpr auto Kind = sdk::AdKind::Rewarded;
}  // namespace

void RewardedAd::InitializeAds(const std::string& adUnitId) {
    _adUnitId = adUnitId;
    _retryAttempt = 0;
    _clickedOnAd = false;
    _getReward = false;
    // Drops a reward left from before, so it cannot be paid for a later ad.
    OnRewardShown = nullptr;
    sdk::AdNetwork* network = AdsManager::Network();
    if (!network) return;
    sdk::AdEvents& events = network->Events(Kind);
    events.loaded.Add([](const std::string&) { OnLoaded(); });
    events.loadFailed.Add([](const std::string&, const std::string&) { OnLoadFailed(); });
    events.displayed.Add([](const sdk::AdInfo&) { OnDisplayed(); });
    events.displayFailed.Add([](const sdk::AdInfo&, const std::string&) { OnDisplayFailed(); });
    events.clicked.Add([](const sdk::AdInfo&) { OnClicked(); });
    events.rewardReceived.Add([](const sdk::AdInfo&) { OnRewardReceived(); });
    events.hidden.Add([](const sdk::AdInfo&) { OnHidden(); });
    events.revenuePaid.Add([](const sdk::AdInfo& info) { OnRevenuePaid(info); });
    Load();
}

void RewardedAd::Load() {
    if (sdk::AdNetwork* network = AdsManager::Network()) network->LoadAd(Kind, _adUnitId);
}

void RewardedAd::OnLoaded() { _retryAttempt = 0; }

void RewardedAd::OnLoadFailed() {
    ++_retryAttempt;
    DelayedCall(
        InterstitalAd::RetryDelay(_retryAttempt), [] { Load(); }, true);
}

// Cleared on display and not on closing, so GetReward still tells the outcome of the last ad after
// it has closed.
void RewardedAd::OnDisplayed() { _getReward = false; }

void RewardedAd::OnDisplayFailed() {
    Analytics::VideoAdsStarted(Type::rewarded, AdPlacement, Result::failed);
    Load();
}

void RewardedAd::OnClicked() { _clickedOnAd = true; }

void RewardedAd::OnRewardReceived() {
    if (OnRewardShown) {
        // Moved out before the call, so the reward runs once and may itself set a new
        // OnRewardShown without losing it. The explicit null is needed because a moved-from
        // std::function is left in an unspecified state.
        auto reward = std::move(OnRewardShown);
        OnRewardShown = nullptr;
        reward();
    }
    _getReward = true;
}

void RewardedAd::OnHidden() {
    Load();
    AdsManager::ResetInterstitialTime();
    // A click outranks the reward: clicked and rewarded reports clicked, rewarded alone reports
    // watched, neither reports canceled. The reward event has to come before this one to count.
    const Result result = _clickedOnAd ? Result::clicked
                          : _getReward ? Result::watched
                                       : Result::canceled;
    Analytics::VideoAdsWatch(Type::rewarded, AdPlacement, result);
    _clickedOnAd = false;
}

void RewardedAd::OnRevenuePaid(const sdk::AdInfo& info) { Analytics::AdsRevenue(info); }

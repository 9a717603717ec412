#pragma once
// The rewarded ad kind: keeps one rewarded ad loaded for its unit, retries a failed
// load after a growing delay, pays the reward of the ad on show only when the network
// grants it, and turns the network's events into reports.
#include <functional>
#include <string>

#include "game/services/ads_manager.h"

namespace sdk {
struct AdInfo;
}

class RewardedAd {
  public:
    RewardedAd() = delete;

    static void InitializeAds(const std::string& adUnitId);
    static void Load();

    // The reward of the ad on show; cleared once it has run.
    static inline std::function<void()> OnRewardShown;
    // The placement of the ad on show.
    static inline AdsManager::AdPlacement AdPlacement = AdsManager::AdPlacement::reward_car;

    static const std::string& AdUnitId() { return _adUnitId; }
    static int RetryAttempt() { return _retryAttempt; }
    static bool GetReward() { return _getReward; }

  private:
    static void OnLoaded();
    static void OnLoadFailed();
    static void OnDisplayed();
    static void OnDisplayFailed();
    static void OnClicked();
    static void OnRewardReceived();
    static void OnHidden();
    static void OnRevenuePaid(const sdk::AdInfo& info);

    static inline std::string _adUnitId;
    static inline int _retryAttempt = 0;
    static inline bool _clickedOnAd = false;
    static inline bool _getReward = false;
};

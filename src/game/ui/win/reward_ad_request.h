#pragma once
// The door through which the win and reward screens ask for a rewarded ad. It leads
// to AdsManager::ShowRewardedAd; a test puts its own ad in front of it to grant or
// refuse the reward without an ad network.
#include <functional>

#include "game/services/ads_manager.h"

class RewardAdRequest {
  public:
    RewardAdRequest() = delete;
    using Reward = std::function<void()>;
    using Handler = std::function<void(Reward, AdsManager::AdPlacement)>;

    // `onReward` runs only when the ad grants its reward.
    static void Show(Reward onReward, AdsManager::AdPlacement placement);
    // An empty handler goes back to the ad manager.
    static void SetHandler(Handler handler) { _handler = std::move(handler); }

  private:
    static inline Handler _handler;
};

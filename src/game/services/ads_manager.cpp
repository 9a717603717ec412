#include "game/services/ads_manager.h"

#include <string>

#include "engine/base/log.h"

void AdsManager::ShowRewardedAd(std::function<void()> callback, AdPlacement adPlacement) {
    // Until an ad network is wired in there is never a rewarded ad ready: the request
    // ends as "not available" and the reward is not granted.
    (void)callback;
    engine::Log::Info("AdsManager: no rewarded ad ready (placement " +
                      std::to_string(static_cast<int>(adPlacement)) + ")");
}

void AdsManager::ShowIntersitial(bool checkDelay) {
    // Until an ad network is wired in there is never an interstitial to show: the
    // request is only written to the log.
    engine::Log::Info(std::string("AdsManager: interstitial asked for, delay check ") +
                      (checkDelay ? "on" : "off"));
}

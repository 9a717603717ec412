/*
 * Passes a reward request to the installed handler, or to AdsManager without one.
 */
#include "game/ui/win/reward_ad_request.h"

void RewardAdRequest::Show(Reward onReward, AdsManager::AdPlacement placement) {
    if (_handler)
        _handler(std::move(onReward), placement);
    else
        AdsManager::ShowRewardedAd(std::move(onReward), placement);
}

#pragma once
// The one way the game asks for an ad. A rewarded ad pays its reward through the
// callback, and only when the player has watched it to the reward.
#include <functional>

class AdsManager {
public:
    enum class AdType { interstitial = 0, rewarded = 1 };
    // Where an ad is asked for; reported to analytics by name.
    enum class AdPlacement {
        between_scenes = 0,
        reward_car = 1,
        reward_money = 2,
        shop_car_unlock = 3,
        shop_car_upgrade = 4,
        cars_merge = 5,
        color_change = 6,
    };
    enum class AdResult {
        start = 0,
        success = 1,
        failed = 2,
        not_available = 3,
        watched = 4,
        canceled = 5,
        clicked = 6,
    };

    // Asks for an interstitial between levels; with checkDelay the minimum gap since the
    // last ad applies.
    static void ShowIntersitial(bool checkDelay);
    // Asks for a rewarded ad; `callback` runs only when the ad grants its reward.
    static void ShowRewardedAd(std::function<void()> callback, AdPlacement adPlacement);
};

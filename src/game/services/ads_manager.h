#pragma once
// The one way the game asks for an ad, and the start-up of the ad and consent services.
// Created in the start-up scene, it lives for the whole run: it starts the ad network,
// runs the consent flow, hands the player's consent to the network, starts loading
// both ad kinds, starts the attribution and analytics services, and then loads the
// first level once the remote switches have arrived (or their time-out has passed).
// A rewarded ad pays its reward through the callback, and only when the player has
// watched it to the reward.
#include <functional>
#include <memory>
#include <string>

#include "game/core/engine_names.h"

namespace sdk {
class AdNetwork;
class ConsentManager;
}  // namespace sdk

class AdsManager : public Component {
    SM_COMPONENT(AdsManager, Component)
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

    static constexpr float _interstitialMinDelay = 30.0f;

    static AdsManager* Instance() { return _instance.Get(); }
    // The next AdsManager created uses these services instead of making its own from
    // the settings (tests); either may be null.
    static void UseServices(std::shared_ptr<sdk::AdNetwork> network,
                            std::shared_ptr<sdk::ConsentManager> consent);
    // The running manager's services; null before the start-up scene or in a bare level.
    static sdk::AdNetwork* Network();
    static sdk::ConsentManager* Consent();
    // The user's country as the ad network reports it.
    static std::string CountryCode();

    // Asks for an interstitial between levels; with checkDelay the minimum gap since the
    // last ad applies.
    static void ShowIntersitial(bool checkDelay);
    // Asks for a rewarded ad; `callback` runs only when the ad grants its reward.
    static void ShowRewardedAd(std::function<void()> callback, AdPlacement adPlacement);
    static void ResetInterstitialTime();
    // Real time since start-up at which the last ad of either kind was closed.
    static float LastAdShownTime() { return _lastAdShownTime; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // Starts the ad network; the rest of the start-up follows from its answer.
    void Initialize();
    // The chain's progress, for tests and the log.
    bool IsConsentFlowFinished() const { return _consentFinished; }
    bool IsFirstLevelRequested() const { return _firstLevelRequested; }

  private:
    void OnSdkInitialized();
    void OnConsentFlowFinished();
    void LoadAds();
    Routine FirstLevelWait();

    static inline Ref<AdsManager> _instance;
    static inline float _lastAdShownTime = 0.0f;
    static inline std::shared_ptr<sdk::AdNetwork> _injectedNetwork;
    static inline std::shared_ptr<sdk::ConsentManager> _injectedConsent;

    std::string _interstitialAdUnitId;
    std::string _rewardedAdUnitId;
    std::shared_ptr<sdk::AdNetwork> _network;
    std::shared_ptr<sdk::ConsentManager> _consent;
    bool _active = false;
    bool _consentFinished = false;
    bool _firstLevelRequested = false;
};

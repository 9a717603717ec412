/*
 * Runs the ad start-up as a chain of callbacks and answers the game's requests for ads. Awake
 * picks the services and starts the network; its initialized event starts the consent flow, whose
 * end starts the ad loading and the wait for the first level. Update drives both services, so the
 * chain advances only while this component is updated. The static Show methods reach the network
 * through the current instance and treat a missing one like an ad that isn't ready.
 */
#include "game/services/ads_manager.h"

#include "game/core/key_save.h"
#include "game/core/level_loader.h"
#include "game/services/ab_config.h"
#include "game/services/ads_switch.h"
#include "game/services/analytics.h"
#include "game/services/analytics_object.h"
#include "game/services/attribution_object.h"
#include "game/services/init_step.h"
#include "game/services/interstital_ad.h"
#include "game/services/rewarded_ad.h"
#include "game/services/service_settings.h"
#include "sdk/ads/ad_network.h"
#include "sdk/base/service_files.h"
#include "sdk/consent/consent_manager.h"

SM_DEFINE_COMPONENT(AdsManager) {}

namespace {
// Passed to both services as their clock and also used for the gap between interstitials, so all
// of them count on the same time.
double RealTime() { return Time::realtimeSinceStartup(); }

// Without an ABConfig instance the compiled default, false, applies, which leaves the delay rule
// of ShowIntersitial in force.
bool RewardX3OddLevelsOn() {
    if (ABConfig* config = ABConfig::Instance())
        return config->GetBool(ABConfigKeys::reward_x3_odd_levels_on);
    return ABConfigDefaults::RewardX3OddLevelsOn;
}

std::shared_ptr<sdk::AdNetwork> MakeNetwork(const ServiceSettings& s) {
    auto network = std::make_shared<sdk::AdNetwork>(RealTime, s.adSeed);
    network->SetFaults(s.adFaults);
    network->SetTiming(s.adTiming);
    network->SetClickUrl(s.adClickUrl);
    network->SetCountryCode(s.adCountryCode);
    return network;
}

std::shared_ptr<sdk::ConsentManager> MakeConsent(const ServiceSettings& s) {
    auto consent = std::make_shared<sdk::ConsentManager>(RealTime, sdk::ServiceFiles::Folder());
    consent->SetFaults(s.consentFaults);
    return consent;
}
}  // namespace

void AdsManager::UseServices(std::shared_ptr<sdk::AdNetwork> network,
                             std::shared_ptr<sdk::ConsentManager> consent) {
    _injectedNetwork = std::move(network);
    _injectedConsent = std::move(consent);
}

sdk::AdNetwork* AdsManager::Network() {
    AdsManager* m = Instance();
    return m ? m->_network.get() : nullptr;
}

sdk::ConsentManager* AdsManager::Consent() {
    AdsManager* m = Instance();
    return m ? m->_consent.get() : nullptr;
}

std::string AdsManager::CountryCode() {
    sdk::AdNetwork* network = Network();
    return network ? network->CountryCode() : std::string();
}

void AdsManager::Awake() {
    // A second manager returns before _active is set, so its Update and OnDestroy do nothing and
    // the first one keeps running the services.
    if (_instance && _instance.Get() != this) {
        Log::Error("AdsManager: an instance already exists; the second one is ignored.");
        return;
    }
    _active = true;
    _instance = this;
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
    // The time is static and would outlive a destroyed manager, so each accepted one starts it
    // again from zero.
    _lastAdShownTime = 0.0f;
    const ServiceSettings& settings = ServiceSettings::Current();
    _interstitialAdUnitId = settings.interstitialAdUnitId;
    _rewardedAdUnitId = settings.rewardedAdUnitId;
    // Moving the injected pointers out makes an injection count for one manager only; the next
    // builds its own from the settings. Each service is chosen separately, so one may be injected
    // and the other built.
    _network = _injectedNetwork ? std::move(_injectedNetwork) : MakeNetwork(settings);
    _consent = _injectedConsent ? std::move(_injectedConsent) : MakeConsent(settings);
    _injectedNetwork.reset();
    _injectedConsent.reset();
    _consent->SetLinks(settings.termsUrl, settings.privacyUrl);
    Initialize();
}

void AdsManager::Initialize() {
    const ServiceSettings& settings = ServiceSettings::Current();
    _network->SetSdkKey(settings.adSdkKey);
    // The handler is added before InitializeSdk so the answer can't be missed. It is registered
    // with this as owner, which is what OnDestroy uses to remove it.
    _network->sdkInitialized.Add([this] { OnSdkInitialized(); }, this);
    _network->SetIsAgeRestrictedUser(false);
    _network->InitializeSdk();
}

void AdsManager::OnSdkInitialized() {
    Log::Info("AdsManager: the ad SDK is initialized.");
    // InitStep is placed ahead of the consent manager's standard steps in the list.
    std::vector<std::shared_ptr<sdk::BaseStep>> steps{std::make_shared<InitStep>()};
    for (auto& step : sdk::ConsentManager::StandardSteps()) steps.push_back(std::move(step));
    _consent->RunConsentFlow(std::move(steps), {ServiceSettings::Current().consentSettingsId}, {},
                             [this] { OnConsentFlowFinished(); });
}

void AdsManager::OnConsentFlowFinished() {
    _consentFinished = true;
    // The network is told the consent result before LoadAds starts any ad loading, so this order
    // must stay.
    _network->SetHasUserConsent(_consent->HasGdprConsent());
    KeySave::SetInt(KeySave::gdprAccept, 1);
    LoadAds();
}

void AdsManager::LoadAds() {
    RewardedAd::InitializeAds(_rewardedAdUnitId);
    InterstitalAd::InitializeAds(_interstitialAdUnitId);
    auto& engine = engine::Engine::Current();
    // Either object may be absent from the scene; its service is then not started and the rest
    // goes on.
    if (auto* attribution = engine.FindObjectOfType<AttributionObject>()) attribution->Initialize();
    if (auto* analytics = engine.FindObjectOfType<AnalyticsObject>()) analytics->Initialize();
    StartRoutine(FirstLevelWait());
}

Routine AdsManager::FirstLevelWait() {
    ABConfig* config = ABConfig::Instance();
    float timer = config ? config->FetchTimeout() : 0.0f;
    // Ends on activated remote values, a vanished ABConfig or a spent timer. With a time-out of
    // 2.0 and steps of 0.1 that is about twenty waits at most. The instance is fetched again on
    // each pass because it may be destroyed while the routine sleeps. Having defaults alone
    // doesn't end the wait.
    while ((config = ABConfig::Instance()) && !config->IsFetchedAndActivated() && timer > 0.0f) {
        timer -= 0.1f;
        co_await engine::WaitSeconds{0.1f};
    }
    _firstLevelRequested = true;
    LevelLoader::LoadLevel();
}

void AdsManager::Update() {
    // The services' answers come in here, on the main thread, once per frame.
    if (!_active) return;
    if (_network) _network->Update();
    if (_consent) _consent->Update();
}

void AdsManager::OnDestroy() {
    if (!_active) return;
    if (_network) _network->sdkInitialized.RemoveOwner(this);
    if (_instance.Get() == this) _instance.Reset();
}

void AdsManager::ResetInterstitialTime() { _lastAdShownTime = static_cast<float>(RealTime()); }

void AdsManager::ShowIntersitial(bool checkDelay) {
    Log::Info(std::string("AdsManager: interstitial asked for, delay check ") +
              (checkDelay ? "on" : "off"));
    if (AdsSwitch::Disabled()) return;
    const int level = KeySave::GetInt(KeySave::level);
    // With the switch on, the saved level alone decides and checkDelay is ignored: level 3 shows
    // nothing, level 4 goes on to the readiness check. With it off, checkDelay demands a gap of
    // more than 30 seconds, so exactly 30 is still too soon. As the last time starts at 0, delayed
    // requests in the first 30 seconds of the run are refused too.
    if (RewardX3OddLevelsOn()) {
        if (level % 2 != 0) return;
    } else if (checkDelay && !(RealTime() - _lastAdShownTime > _interstitialMinDelay)) {
        return;
    }
    sdk::AdNetwork* network = Network();
    const std::string& unit = InterstitalAd::AdUnitId();
    // Requests refused above leave no analytics event; from here on each one is reported, as not
    // available or as available and started.
    if (!network || !network->IsAdReady(sdk::AdKind::Interstitial, unit)) {
        Analytics::VideoAdsAvailable(AdType::interstitial, AdPlacement::between_scenes,
                                     AdResult::not_available);
        return;
    }
    network->ShowAd(sdk::AdKind::Interstitial, unit);
    Analytics::VideoAdsAvailable(AdType::interstitial, AdPlacement::between_scenes,
                                 AdResult::success);
    Analytics::VideoAdsStarted(AdType::interstitial, AdPlacement::between_scenes, AdResult::start);
}

void AdsManager::ShowRewardedAd(std::function<void()> callback, AdPlacement adPlacement) {
    // With ads switched off the reward is paid before this method returns, and no analytics event
    // is sent.
    if (AdsSwitch::Disabled()) {
        if (callback) callback();
        return;
    }
    sdk::AdNetwork* network = Network();
    const std::string& unit = RewardedAd::AdUnitId();
    // The callback is dropped here without being called, so a caller can't count on hearing back
    // when no ad is ready.
    if (!network || !network->IsAdReady(sdk::AdKind::Rewarded, unit)) {
        Log::Info("AdsManager: no rewarded ad ready (placement " +
                  std::to_string(static_cast<int>(adPlacement)) + ")");
        Analytics::VideoAdsAvailable(AdType::rewarded, adPlacement, AdResult::not_available);
        return;
    }
    network->ShowAd(sdk::AdKind::Rewarded, unit);
    RewardedAd::OnRewardShown = std::move(callback);
    RewardedAd::AdPlacement = adPlacement;
    Analytics::VideoAdsAvailable(AdType::rewarded, adPlacement, AdResult::success);
    Analytics::VideoAdsStarted(AdType::rewarded, adPlacement, AdResult::start);
}

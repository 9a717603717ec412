#pragma once
// The build settings of the outside services, from assets/settings.json: the web
// addresses (remote configuration, terms, privacy, store page, internet probe, the
// ad's advertiser page),
// the keys and unit ids, and the knobs of the local ad network and consent service.
// A missing or malformed entry takes its default with one warning line naming it.
// Addresses, keys and ids have no built-in value: without a good setting the feature
// they serve stays off (no page opens, no ad loads, nothing is probed).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/json_fwd.h"
#include "sdk/ads/ad_network_faults.h"
#include "sdk/ads/ad_screen_timing.h"
#include "sdk/consent/consent_faults.h"

struct ServiceSettings {
    std::string remoteConfigUrl;
    std::string termsUrl;
    std::string privacyUrl;
    std::string storeUrl;
    std::string internetProbeUrl;
    std::string adClickUrl;

    std::string adSdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string consentSettingsId;
    std::string attributionAppToken;

    sdk::AdNetworkFaults adFaults;
    sdk::AdScreenTiming adTiming;
    std::uint64_t adSeed = 1;
    std::string adCountryCode = "DE";
    sdk::ConsentFaults consentFaults;
    // Non-empty: the gaming services fail to start with this message.
    std::string gamingServicesFailure;
    // The developer panel stays on screen instead of removing itself.
    bool debugPanel = false;

    // The settings of this run: read once from the asset folder's settings.json, then
    // changed by the override given to the last Reset.
    static const ServiceSettings& Current();
    // Forgets what was read; tests and sessions pass the knobs they want changed.
    static void Reset(std::function<void(ServiceSettings&)> override = {});
    // Reads a settings document; every entry that is not usable is logged once.
    static ServiceSettings Read(const engine::Json& doc);

    static bool IsAdUnitId(const std::string& id);
};

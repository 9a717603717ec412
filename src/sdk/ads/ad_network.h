#pragma once
// The ad mediation network, played locally: it keeps interstitial and rewarded ads per
// ad unit, fills a load after a latency (or fails it), and shows a loaded ad as a
// full-screen ad screen over the game. What it reports comes as events, per ad kind:
// loaded, load failed, displayed, display failed, clicked, hidden, revenue paid and,
// for rewarded ads, reward received.
//
// Every event is delivered from Update(), which the main thread calls once per frame,
// so handlers may touch game state; none is delivered after the network is destroyed.
// Randomness (fills, failures) comes from the network's own seeded generator and
// leaves the game's shared random sequence alone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/event.h"
#include "sdk/ads/ad_info.h"
#include "sdk/ads/ad_network_faults.h"
#include "sdk/ads/ad_screen_timing.h"

namespace sdk {

struct AdEvents {
    engine::Event<const std::string&> loaded;                          // ad unit
    engine::Event<const std::string&, const std::string&> loadFailed;  // ad unit, reason
    engine::Event<const AdInfo&> displayed;
    engine::Event<const AdInfo&, const std::string&> displayFailed;  // ad, reason
    engine::Event<const AdInfo&> clicked;
    engine::Event<const AdInfo&> hidden;
    engine::Event<const AdInfo&> revenuePaid;
    engine::Event<const AdInfo&> rewardReceived;  // rewarded ads only
};

class AdNetwork {
  public:
    // Seconds; the game passes the engine's real-time clock (virtual in headless runs).
    using Clock = std::function<double()>;

    static constexpr const char* NetworkName = "LocalAds";
    static constexpr double InitializeSeconds = 0.3;

    AdNetwork(Clock now, std::uint64_t seed = 1);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // 86 characters of the URL-safe Base64 alphabet.
    static bool IsValidSdkKey(const std::string& key);
    // A key of another shape is refused with an error line; the network still serves.
    void SetSdkKey(const std::string& key);
    void SetIsAgeRestrictedUser(bool restricted);
    bool IsAgeRestrictedUser() const;
    // Raises sdkInitialized a moment later (from Update).
    void InitializeSdk();
    bool IsInitialized() const;
    engine::Event<> sdkInitialized;
    void SetHasUserConsent(bool consent);
    bool HasUserConsent() const;

    void LoadAd(AdKind kind, const std::string& adUnit);
    bool IsAdReady(AdKind kind, const std::string& adUnit) const;
    // Shows the ready ad of that unit, or reports a display failure.
    void ShowAd(AdKind kind, const std::string& adUnit);
    AdEvents& Events(AdKind kind);
    // Whether an ad screen is on show.
    bool IsShowing() const;

    // The user's country as the network sees it (two letters).
    std::string CountryCode() const;
    void SetCountryCode(std::string code);
    // Writes what the network holds (units, fills, consent, knobs) to the log.
    void ShowMediationDebugger() const;

    void Update();

    void SetFaults(const AdNetworkFaults& faults);
    const AdNetworkFaults& Faults() const;
    void SetTiming(const AdScreenTiming& timing);
    // The advertiser's page of the click-through.
    void SetClickUrl(std::string url);
    // Dollars per thousand impressions; an impression pays around a thousandth of it.
    void SetEcpm(AdKind kind, double dollarsPerThousand);
    // Load requests made so far of that kind (tests read the retry pattern from it).
    int LoadRequests(AdKind kind) const;

  private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace sdk

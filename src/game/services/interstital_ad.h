#pragma once
// The interstitial ad kind: keeps one interstitial loaded for its unit, retries a
// failed load after a growing delay, and turns the network's events into reports.
// Used through its static members only (the class name is spelled so on purpose:
// reports and saved settings of older builds know it by it).
#include <string>

#include "engine/base/event.h"

namespace sdk {
struct AdInfo;
}

class InterstitalAd {
  public:
    InterstitalAd() = delete;

    // Stores the unit, subscribes to the network's interstitial events and loads.
    static void InitializeAds(const std::string& adUnitId);
    static void Load();
    // Raised after an interstitial has been closed.
    static inline engine::Event<> OnAdsClose;

    static const std::string& AdUnitId() { return _adUnitId; }
    static int RetryAttempt() { return _retryAttempt; }
    // Seconds of real time before the next load after `failures` failed loads in a row.
    static float RetryDelay(int failures);

  private:
    static void OnLoaded();
    static void OnLoadFailed();
    static void OnDisplayFailed();
    static void OnClicked();
    static void OnHidden();
    static void OnRevenuePaid(const sdk::AdInfo& info);

    static inline std::string _adUnitId;
    static inline int _retryAttempt = 0;
    static inline bool _clickedOnAd = false;
};

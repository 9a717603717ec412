#pragma once
// Turns game moments into analytics events with fixed names and parameters: level
// starts and ends, every step of an ad request, ad revenue, car models unlocked, the
// paint screen opened and the rating given. The names and values are the contract with
// the analytics back end (docs/analytics.md).
#include <string>

#include "game/services/ads_manager.h"

namespace sdk {
struct AdInfo;
}

class Analytics {
  public:
    Analytics() = delete;
    enum class LevelResult { win = 0, restart = 1, game_closed = 2 };
    enum class SkinType { car = 0, character = 1 };
    enum class SkinUnlockType { merge = 0 };
    enum class RateUsReason { settings = 0 };

    // `not_available` reports closer together than this (game time) are dropped.
    static constexpr double NotAvailableGapSeconds = 5.0;

    static void LevelStart();
    static void LevelFinish(LevelResult result, int time, int progress, int place, int score);
    static void VideoAdsAvailable(AdsManager::AdType adType, AdsManager::AdPlacement placement,
                                  AdsManager::AdResult adResult);
    static void VideoAdsStarted(AdsManager::AdType adType, AdsManager::AdPlacement placement,
                                AdsManager::AdResult adResult);
    static void VideoAdsWatch(AdsManager::AdType adType, AdsManager::AdPlacement placement,
                              AdsManager::AdResult result);
    // Also reported to the attribution service; a revenue of -1 (unknown) sends nothing.
    static void AdsRevenue(const sdk::AdInfo& adInfo);
    // A model bought with coins (unlockBySoft) or taken for watching an ad.
    static void SkinUnlock(SkinType skinType, const std::string& skinName, bool unlockBySoft);
    // A new top car made on the merge board; `skinId` is its merge level.
    static void UnlockSkin(int skinId, SkinType skinType, SkinUnlockType unlockType);
    // The paint screen opened on a level (once per level scene) with model `skinId`.
    static void OpenPaintCar(int skinId, int level);
    static void RateUs(int stars, RateUsReason reason);

    static const char* Name(AdsManager::AdType v);
    static const char* Name(AdsManager::AdPlacement v);
    static const char* Name(AdsManager::AdResult v);
    // Game time of the last `not_available` report, sent or dropped.
    static double LastTimeAdsNotAvailable() { return _lastTimeAdsNotAvailable; }
    static void ResetThrottle() { _lastTimeAdsNotAvailable = 0.0; }

  private:
    static inline double _lastTimeAdsNotAvailable = 0.0;
};

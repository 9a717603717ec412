/*
 * Builds each event's parameter list and hands it to the analytics SDK. The ad events share one
 * helper, which adds the connection state, while level events take their number, name and loop
 * from the level loader and the saved game. Ad revenue goes to the attribution SDK as well. The
 * state kept between calls is the saved level count and the time of the last not-available report.
 */
#include "game/services/analytics.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/core/key_save.h"
#include "game/core/level_loader.h"
#include "game/services/internet_checker.h"
#include "sdk/ads/ad_info.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/attribution/attribution_sdk.h"

namespace {
const char* ResultName(Analytics::LevelResult r) {
    switch (r) {
        case Analytics::LevelResult::win:
            return "win";
        case Analytics::LevelResult::restart:
            return "restart";
        case Analytics::LevelResult::game_closed:
            return "game_closed";
    }
    return "";
}

const char* SkinTypeName(Analytics::SkinType t) {
    return t == Analytics::SkinType::character ? "character" : "car";
}

// Works on its own copy, so the caller's string stays as it is: "Night City 2" becomes
// "Night_City_2".
std::string Underscored(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// With no active scene the event carries an empty name.
std::string LevelName() {
    auto* scene = LevelLoader::ActiveScene();
    return Underscored(scene ? scene->name() : "");
}

std::int64_t LevelNumber() {
    // Before the level's race exists (a closed-during-race report) the saved level tells.
    if (const int level = LevelLoader::RaceLevel(); level > 0) return level;
    // The saved level counts from zero and the reported one from one, so a saved 0 is sent as 1.
    return KeySave::GetInt(KeySave::level) + 1;
}

std::string Connection() { return InternetChecker::HasConnection() ? "true" : "false"; }

// The three ad events differ only in their name. The connection is asked for at the moment of
// sending, so it describes the report and not the time the ad was requested.
void AdEvent(const char* event, AdsManager::AdType type, AdsManager::AdPlacement placement,
             AdsManager::AdResult result) {
    sdk::AnalyticsSdk::LogEvent(event, {{"ad_type", std::string(Analytics::Name(type))},
                                        {"placement", std::string(Analytics::Name(placement))},
                                        {"result", std::string(Analytics::Name(result))},
                                        {"connection", Connection()}});
}
}  // namespace

// Any value other than rewarded is named "interstitial".
const char* Analytics::Name(AdsManager::AdType v) {
    return v == AdsManager::AdType::rewarded ? "rewarded" : "interstitial";
}

const char* Analytics::Name(AdsManager::AdPlacement v) {
    switch (v) {
        case AdsManager::AdPlacement::between_scenes:
            return "between_scenes";
        case AdsManager::AdPlacement::reward_car:
            return "reward_car";
        case AdsManager::AdPlacement::reward_money:
            return "reward_money";
        case AdsManager::AdPlacement::shop_car_unlock:
            return "shop_car_unlock";
        case AdsManager::AdPlacement::shop_car_upgrade:
            return "shop_car_upgrade";
        case AdsManager::AdPlacement::cars_merge:
            return "cars_merge";
        case AdsManager::AdPlacement::color_change:
            return "color_change";
    }
    // An empty string and not null, because AdEvent builds a std::string from the result, and that
    // must not be given a null pointer.
    return "";
}

const char* Analytics::Name(AdsManager::AdResult v) {
    switch (v) {
        case AdsManager::AdResult::start:
            return "start";
        case AdsManager::AdResult::success:
            return "success";
        case AdsManager::AdResult::failed:
            return "failed";
        case AdsManager::AdResult::not_available:
            return "not_available";
        case AdsManager::AdResult::watched:
            return "watched";
        case AdsManager::AdResult::canceled:
            return "canceled";
        case AdsManager::AdResult::clicked:
            return "clicked";
    }
    return "";
}

void Analytics::LevelStart() {
    // The saved count goes up before the event is built, so the first start on a fresh save,
    // assuming a count of 0, reports 1. LevelFinish only reads the count and so reports the same
    // number as the start it belongs to.
    const int count = KeySave::AddInt(KeySave::levelCount, 1);
    sdk::AnalyticsSdk::LogEvent("level_start",
                                {{"level_number", LevelNumber()},
                                 {"level_name", LevelName()},
                                 {"level_count", std::int64_t{count}},
                                 {"level_loop", std::int64_t{LevelLoader::GetLevelLoop()}}});
}

void Analytics::LevelFinish(LevelResult result, int time, int progress, int place, int score) {
    sdk::AnalyticsSdk::LogEvent(
        "level_finish", {{"level_number", LevelNumber()},
                         {"level_name", LevelName()},
                         {"level_count", std::int64_t{KeySave::GetInt(KeySave::levelCount)}},
                         {"level_loop", std::int64_t{LevelLoader::GetLevelLoop()}},
                         {"result", std::string(ResultName(result))},
                         {"time", std::int64_t{time}},
                         {"progress", std::int64_t{progress}},
                         {"place", std::int64_t{place}},
                         {"score", std::int64_t{score}}});
}

void Analytics::VideoAdsAvailable(AdsManager::AdType adType, AdsManager::AdPlacement placement,
                                  AdsManager::AdResult adResult) {
    // Only not-available reports are limited; other results go straight through and leave the
    // stored time alone. The limit is shared by both ad types and all placements, so a refused
    // interstitial can silence a rewarded report that follows closely.
    if (adResult == AdsManager::AdResult::not_available) {
        // A player tapping a greyed-out offer again and again makes one report, not many.
        const double t = engine::Time::time();
        const double gap = t - _lastTimeAdsNotAvailable;
        // The time is stored even when the report is dropped, so steady tapping keeps extending
        // the silence. With an earlier report at 0, calls at 10, 13 and 17 seconds have gaps of
        // 10, 3 and 4: the first is sent and the others are dropped, though 17 is seven seconds
        // after the one sent. A gap of exactly 5 is sent.
        _lastTimeAdsNotAvailable = t;
        if (gap < NotAvailableGapSeconds) return;
    }
    AdEvent("video_ads_available", adType, placement, adResult);
}

void Analytics::VideoAdsStarted(AdsManager::AdType adType, AdsManager::AdPlacement placement,
                                AdsManager::AdResult adResult) {
    AdEvent("video_ads_started", adType, placement, adResult);
}

void Analytics::VideoAdsWatch(AdsManager::AdType adType, AdsManager::AdPlacement placement,
                              AdsManager::AdResult result) {
    AdEvent("video_ads_watch", adType, placement, result);
}

void Analytics::AdsRevenue(const sdk::AdInfo& adInfo) {
    // Compares with exactly -1, the mark for an unknown amount; a revenue of 0 is still reported
    // to both services.
    if (adInfo.revenue == -1.0) return;
    // Comes from the running ads manager's network and is empty when there is none.
    const std::string country = AdsManager::CountryCode();
    sdk::AnalyticsSdk::LogEvent(sdk::AnalyticsSdk::EventPurchase,
                                {{"adUnitIdentifier", adInfo.adUnitIdentifier},
                                 {"currency", std::string("USD")},
                                 {"networkName", adInfo.networkName},
                                 {"value", adInfo.revenue},
                                 {"location", country}});
    sdk::AttributionSdk::TrackAdRevenue(
        {sdk::AttributionSdk::LocalMediationSource, adInfo.revenue, "USD", adInfo.networkName});
}

// Shares the event name "skin_unlock" with UnlockSkin, and unlock_type tells them apart: "soft" or
// "ads" here, "merge" there. The skin is given here as text with underscores for spaces.
void Analytics::SkinUnlock(SkinType skinType, const std::string& skinName, bool unlockBySoft) {
    sdk::AnalyticsSdk::LogEvent("skin_unlock",
                                {{"skin_type", std::string(SkinTypeName(skinType))},
                                 {"skin_name", Underscored(skinName)},
                                 {"unlock_type", std::string(unlockBySoft ? "soft" : "ads")}});
}

void Analytics::UnlockSkin(int skinId, SkinType skinType, SkinUnlockType unlockType) {
    (void)unlockType;  // merge is the only way so far
    // Ids count from zero and are reported from one, so id 0 is sent as 1. Widening to 64 bits
    // before the addition keeps the largest int from overflowing.
    sdk::AnalyticsSdk::LogEvent("skin_unlock", {{"skin_type", std::string(SkinTypeName(skinType))},
                                                {"skin_name", std::int64_t{skinId} + 1},
                                                {"unlock_type", std::string("merge")}});
}

// The skin id is shifted by one as in UnlockSkin, but the level is sent just as the caller gives
// it.
void Analytics::OpenPaintCar(int skinId, int level) {
    sdk::AnalyticsSdk::LogEvent("skin_customize", {{"skin_name", std::int64_t{skinId} + 1},
                                                   {"level_number", std::int64_t{level}}});
}

void Analytics::RateUs(int stars, RateUsReason reason) {
    (void)reason;  // the settings screen is the only place that asks
    sdk::AnalyticsSdk::LogEvent("rate_us", {{"show_reason", std::string("settings")},
                                            {"rate_result", std::int64_t{stars}}});
}

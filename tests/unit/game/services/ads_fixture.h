#pragma once
// The start-up scene's services on a headless engine: an AdsManager (with the ad
// network and consent service it makes from the given settings, or ones a test hands
// it), the analytics and attribution components, and a build list of empty level
// scenes so the first level load can be seen landing. Time runs on the virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/net/url_opener.h"
#include "engine/ui/button.h"
#include "game/services/ads_manager.h"
#include "game/services/ads_switch.h"
#include "game/services/analytics.h"
#include "game/services/analytics_object.h"
#include "game/services/attribution_object.h"
#include "game/services/service_settings.h"
#include "sdk/ads/ad_network.h"
#include "sdk/ads/ad_screen.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/attribution/attribution_sdk.h"
#include "sdk/consent/consent_manager.h"
#include "support/empty_levels.h"
#include "support/headless_game.h"

namespace ads_test {

using Levels = test_support::EmptyLevelFolder<4>;

// Settings of a test run: good ids, fast and full ads, no consent screen.
inline void QuickSettings(ServiceSettings& s) {
    s.interstitialAdUnitId = "0123456789abcdef";
    s.rewardedAdUnitId = "fedcba9876543210";
    s.consentSettingsId = "test-settings";
    s.adSdkKey = std::string(84, 'k') + "-_";
    s.adFaults = {};
    s.adFaults.fillRate = 1.0;
    s.adFaults.loadLatencySeconds = 0.5;
    s.consentFaults.consentRegion = false;
    s.consentFaults.initLatencySeconds = 0.2;
}

class AdsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        e = test_support::StartHeadlessGame(levels.Root(), levels.BuildList());
        // Links pressed in these tests are only written to the log.
        engine::UrlOpener::SetHeadless(true);
        sdk::AttributionSdk::Reset();
        Analytics::ResetThrottle();
        AdsSwitch::SetDisabled(false);
        e->CreateScene("Boot", 0);
    }
    void TearDown() override {
        e.reset();
        ServiceSettings::Reset();
        AdsManager::UseServices(nullptr, nullptr);
        AdsSwitch::SetDisabled(false);
        engine::Prefs::Close();
    }

    // The start-up scene's objects, with `change` applied to the quick settings.
    AdsManager* Boot(std::function<void(ServiceSettings&)> change = {}) {
        ServiceSettings::Reset([change](ServiceSettings& s) {
            QuickSettings(s);
            if (change) change(s);
        });
        engine::GameObject::Create("Attribution")->AddComponent<AttributionObject>();
        engine::GameObject::Create("AnalyticsObject")->AddComponent<AnalyticsObject>();
        return engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    }

    void RunSeconds(double seconds) {
        const double end = engine::Time::unscaledTime() + seconds;
        while (engine::Time::unscaledTime() < end) e->RunFrame();
    }
    template <typename F>
    bool RunUntil(F done, double limit = 30) {
        const double end = engine::Time::unscaledTime() + limit;
        while (!done()) {
            if (engine::Time::unscaledTime() > end) return false;
            e->RunFrame();
        }
        return true;
    }
    // Boots with `change` and waits until both ad kinds are loaded.
    void BootWithAdsReady(std::function<void(ServiceSettings&)> change = {}) {
        Boot(change);
        ASSERT_TRUE(RunUntil([] {
            auto* n = AdsManager::Network();
            return n && n->IsAdReady(sdk::AdKind::Rewarded, "fedcba9876543210") &&
                   n->IsAdReady(sdk::AdKind::Interstitial, "0123456789abcdef");
        }));
    }
    static int Count(const std::string& event, const std::string& result = "") {
        int n = 0;
        for (const auto& ev : sdk::AnalyticsSdk::Recent()) {
            if (ev.name != event) continue;
            const auto* r = ev.Find("result");
            if (result.empty() || (r && std::get<std::string>(*r) == result)) ++n;
        }
        return n;
    }
    // Presses a button of a service screen as a finger would (Press honours interactable).
    static bool PressButton(const std::string& name) {
        for (auto* b : engine::Engine::Current().FindObjectsOfType<engine::Button>())
            if (b->gameObject().name == name && b->isActiveAndEnabled()) return b->Press();
        return false;
    }

    Levels levels;
    std::unique_ptr<engine::Engine> e;
};

}  // namespace ads_test

// Pictures of the service screens drawn offscreen from a fresh install: the consent
// screen of the first launch, the settings and rating screens over the menu, a
// rewarded ad playing with its countdown, and the debug panel with its sliders (kept on
// screen by the build setting). The pictures are kept under the test output folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/net/url_opener.h"
#include "engine/render/components/render_system.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_session.h"
#include "game/race/game.h"
#include "game/services/ads_manager.h"
#include "game/services/service_settings.h"
#include "game/ui/ui_controller.h"
#include "sdk/ads/ad_network.h"
#include "sdk/ads/ad_screen.h"
#include "sdk/consent/consent_manager.h"
#include "support/headless_options.h"
#include "support/offscreen_game.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

class ServiceScreens : public test_support::OffscreenGameTest {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::UrlOpener::SetHeadless(true);
        Game::ResetFirstLaunch();
        // A developer's build (the debug panel stays) where the law asks for consent.
        SessionOptions options = test_support::HeadlessOptions();
        options.serviceSettings = [](ServiceSettings& s) {
            s.debugPanel = true;
            s.consentFaults.consentRegion = true;
        };
        session = std::make_unique<GameSession>(options);
        render = &test_support::InstallOffscreenDisplay(Width, Height);
        ASSERT_EQ(render->device().Mode(), engine::render::DeviceMode::Offscreen);
        session->Start();
    }
    static engine::GameObject* Named(const std::string& name) {
        for (auto* t : engine::Engine::Current().FindObjectsOfType<engine::Transform>())
            if (t->gameObject().name == name && t->gameObject().activeInHierarchy())
                return &t->gameObject();
        return nullptr;
    }
    bool Press(const std::string& name) {
        engine::GameObject* o = Named(name);
        auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        const bool pressed = b && b->Press();
        E().RunFrame();
        return pressed;
    }
    // Pixels inside a label's screen rectangle drawn in (close to) its colour: the label
    // is really on the picture, not only in the scene.
    static int PixelsOfLabel(const engine::render::Texture& shot, const std::string& objectName) {
        engine::GameObject* o = Named(objectName);
        auto* label = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
        if (!label) return -1;
        const engine::render::Rect r = engine::RectTransform::Of(label->gameObject()).ScreenRect();
        const glm::vec4 c = label->color * 255.0f;
        int count = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const auto p = shot.GetPixel(x, y);
                if (std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < 60.0f)
                    ++count;
            }
        return count;
    }
};

TEST_F(ServiceScreens, ConsentSettingsRatingAnAdAndTheDebugPanel) {
    // A fresh install: the consent screen comes first.
    ASSERT_TRUE(RunUntil(
        [] { return AdsManager::Consent() && AdsManager::Consent()->ScreenShowing(); }, 10));
    RunSeconds(0.2);
    auto consent = Shot("consent_screen");
    EXPECT_GT(PixelsOfLabel(consent, "Consent Accept"), 50);
    EXPECT_GT(PixelsOfLabel(consent, "Consent Terms"), 50);
    ASSERT_TRUE(Press("Consent Accept"));

    ASSERT_TRUE(RunUntil([] { return Game::Instance() != nullptr; }, 10));
    RunSeconds(1.0);
    ASSERT_TRUE(Press("Settings Button"));
    RunSeconds(0.3);
    auto settings = Shot("settings_screen");
    EXPECT_GT(PixelsOfLabel(settings, "Rate Us Button"), 50);
    EXPECT_GT(PixelsOfLabel(settings, "Consent Settings Button"), 50);

    ASSERT_TRUE(Press("Rate Us Button"));
    ASSERT_TRUE(Press("Star 4"));
    RunSeconds(0.2);
    auto rating = Shot("rating_screen");
    EXPECT_GT(PixelsOfLabel(rating, "Rate Button"), 50);
    ASSERT_TRUE(Press("Rate Later"));
    ASSERT_TRUE(Press("Settings Close"));

    ASSERT_TRUE(Press("Debug Menu Button"));
    RunSeconds(0.3);
    auto debug = Shot("debug_panel");
    EXPECT_GT(PixelsOfLabel(debug, "Slider Max Speed"), 30);
    EXPECT_GT(PixelsOfLabel(debug, "Clear Saves"), 30);
    ASSERT_TRUE(Press("Debug Menu Button"));

    // A rewarded ad, three seconds in: the picture moves, the countdown counts.
    ASSERT_TRUE(RunUntil(
        [] {
            return AdsManager::Network()->IsAdReady(sdk::AdKind::Rewarded,
                                                    ServiceSettings::Current().rewardedAdUnitId);
        },
        10));
    AdsManager::ShowRewardedAd([] {}, AdsManager::AdPlacement::reward_money);
    RunSeconds(3.0);
    ASSERT_NE(sdk::AdScreen::Showing(), nullptr);
    auto ad = Shot("ad_playing");
    const sdk::AdScreen& playing = *sdk::AdScreen::Showing();
    EXPECT_GE(playing.SecondsLeft(), 9);
    EXPECT_LE(playing.SecondsLeft(), 10);
    EXPECT_EQ(playing.CountdownText(),
              sdk::AdScreen::CountdownCaption(sdk::AdKind::Rewarded, playing.SecondsLeft(), false));
    EXPECT_GT(PixelsOfLabel(ad, "Countdown"), 50);
    EXPECT_GT(PixelsOfLabel(ad, "Ad Click"), 50);
    EXPECT_EQ(Named("Ad Close"), nullptr) << "a rewarded ad closes only at its end";
}

}  // namespace

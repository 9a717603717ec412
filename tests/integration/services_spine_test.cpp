// Eight levels as a new player plays them with the shipped service settings: the consent
// screen at first launch, interstitials between levels, the reward car and the coin
// bonus taken through rewarded ads, every ad screen sat through by the autopilot's
// finger. What the services wrote is then read back: every analytics line fits the
// published schema, and the ads, the levels and the skins are all there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "engine/base/data_folder.h"
#include "engine/base/log.h"
#include "engine/net/url_opener.h"
#include "engine/ui/button.h"
#include "game/core/key_save.h"
#include "game/debug/reset_button.h"
#include "game/game_session.h"
#include "game/race/game.h"
#include "game/services/ads_manager.h"
#include "game/ui/level_progress.h"
#include "game/ui/ui_controller.h"
#include "sdk/ads/ad_screen.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/consent/consent_manager.h"
#include "support/headless_options.h"
#include "support/json_schema_check.h"

namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

nlohmann::json Schema() {
    std::ifstream in(std::filesystem::path(SM_ASSET_DIR) / ".." / "docs" / "analytics.schema.json");
    return nlohmann::json::parse(in);
}

TEST(ServicesSpine, EightLevelsWithTheShippedSettingsGoThroughConsentAdsAndRewards) {
    Game::ResetFirstLaunch();
    engine::UrlOpener::SetHeadless(true);
    // Events of earlier runs in this process, never written, would join this run's file.
    sdk::AnalyticsSdk::ClearRecent();
    SessionOptions options = test_support::HeadlessOptions(3);
    options.persistentStore = true;  // the services write their files into the run's folder
    options.serviceSettings = nullptr;
    const std::filesystem::path folder = *options.dataDir;
    GameSession session(options);
    session.Start();
    auto& e = session.engine();
    Autopilot::Options taking;
    taking.takeRewards = true;
    Autopilot pilot(taking);

    bool consentScreenSeen = false, adCountdownSeen = false;
    std::map<std::string, int> adScreens;  // by kind, counted when they appear
    sdk::AdScreen* lastScreen = nullptr;
    int wins = 0;
    std::uint64_t counted = 0;
    const double end = e.time().time + 1200;
    while (wins < 8) {
        ASSERT_LT(e.time().time, end) << "eight levels take too long";
        e.RunFrame();
        pilot.Tick();
        if (sdk::ConsentManager* consent = AdsManager::Consent())
            if (consent->ScreenShowing()) consentScreenSeen = true;
        sdk::AdScreen* screen = sdk::AdScreen::Showing();
        if (screen && screen != lastScreen) {
            ++adScreens[screen->kind() == sdk::AdKind::Rewarded ? "rewarded" : "interstitial"];
            if (!screen->CountdownText().empty()) adCountdownSeen = true;
        }
        lastScreen = screen;
        Game* g = Game::Instance();
        UIController* ui = UIController::Instance();
        if (g && ui && ui->IsWinPanelShown() && g->InstanceId() != counted) {
            counted = g->InstanceId();
            ++wins;
        }
    }
    EXPECT_TRUE(consentScreenSeen);
    EXPECT_TRUE(adCountdownSeen);
    EXPECT_GE(adScreens["interstitial"], 3) << "after levels 2, 4 and 6";
    EXPECT_GE(adScreens["rewarded"], 2) << "the reward car and the coin bonus";
    EXPECT_EQ(KeySave::GetInt(KeySave::gdprAccept), 1);

    // The consent decision is kept by the consent service in its own file.
    auto consent = ReadLines(folder / "consent.json");
    ASSERT_EQ(consent.size(), 1u);
    EXPECT_EQ(consent[0]["accepted"], true);

    const test_support::JsonSchemaCheck schema(Schema());
    std::map<std::string, int> events;
    bool carTaken = false, bonusTaken = false;
    int mergeUnlocks = 0;
    for (const auto& line : ReadLines(folder / "analytics.jsonl")) {
        const auto errors = schema.Errors(line);
        EXPECT_TRUE(errors.empty()) << line.dump() << "\n"
                                    << (errors.empty() ? "" : errors.front());
        const std::string name = line["name"];
        ++events[name];
        const auto& p = line["params"];
        if (name == "skin_unlock" && p["unlock_type"] == "merge") ++mergeUnlocks;
        if (name == "video_ads_watch" && p["result"] == "watched") {
            if (p["placement"] == "reward_car") carTaken = true;
            if (p["placement"] == "reward_money") bonusTaken = true;
            EXPECT_EQ(p["connection"], "false") << "no probe address is set";
        }
    }
    EXPECT_EQ(events["level_start"], 8);
    EXPECT_EQ(events["level_finish"], 8);
    EXPECT_GE(events["video_ads_available"], 5);
    EXPECT_GE(events["video_ads_started"], 5);
    EXPECT_GE(events["video_ads_watch"], 5);
    EXPECT_GE(events["purchase"], 5);
    EXPECT_GE(events["skin_unlock"], 3) << "the reward car and the merge board's new top cars";
    EXPECT_GE(mergeUnlocks, 1);
    EXPECT_GE(events["skin_customize"], 1) << "the autopilot visits the paint screen";
    EXPECT_TRUE(carTaken);
    EXPECT_TRUE(bonusTaken);

    // Every impression's revenue went to the attribution service too.
    int revenues = 0;
    for (const auto& line : ReadLines(folder / "attribution.jsonl"))
        if (line["type"] == "ad_revenue") ++revenues;
    EXPECT_EQ(revenues, events["purchase"]);
    auto gaming = ReadLines(folder / "gaming_services.jsonl");
    ASSERT_EQ(gaming.size(), 1u);
    EXPECT_EQ(gaming[0]["environment"], "production");
}

}  // namespace

namespace {

// The race screen's restart button: the level comes again, and the race is reported as
// restarted with its time and how far the player had come.
TEST(ServicesSpine, TheRestartButtonReloadsTheLevelAndReportsTheRestart) {
    Game::ResetFirstLaunch();
    GameSession session(test_support::HeadlessOptions(2));
    session.Start();
    auto& e = session.engine();
    auto runUntil = [&](auto done, double limit) {
        const double end = e.time().unscaledTime + limit;
        while (!done()) {
            if (e.time().unscaledTime > end) return false;
            e.RunFrame();
        }
        return true;
    };
    ASSERT_TRUE(runUntil([] { return Game::Instance() != nullptr; }, 10));
    const std::uint64_t first = Game::Instance()->InstanceId();
    UIController::Instance()->OnStart_BtnClick();
    Autopilot::Options steer;
    steer.pressContinue = false;
    Autopilot pilot(steer);
    const double start = e.time().time;
    while (e.time().time < start + 6.0) {
        e.RunFrame();
        pilot.Tick();
    }
    engine::Button* restart = nullptr;
    for (auto* b : e.FindObjectsOfType<engine::Button>())
        if (b->gameObject().name == "Restart Button") restart = b;
    ASSERT_NE(restart, nullptr);
    const int time = Game::Instance()->LevelTime();
    const int progress = ResetButton::ReportedProgress(LevelProgress::Instance()->Progress());
    EXPECT_GT(progress, 0);
    sdk::AnalyticsSdk::ClearRecent();
    ASSERT_TRUE(restart->Press());
    auto finish = sdk::AnalyticsSdk::Last("level_finish");
    ASSERT_TRUE(finish.has_value());
    EXPECT_EQ(std::get<std::string>(*finish->Find("result")), "restart");
    EXPECT_EQ(std::get<std::int64_t>(*finish->Find("time")), time);
    EXPECT_EQ(std::get<std::int64_t>(*finish->Find("progress")), progress);
    EXPECT_EQ(std::get<std::int64_t>(*finish->Find("place")), 0);
    EXPECT_EQ(std::get<std::int64_t>(*finish->Find("score")), 0);
    ASSERT_TRUE(
        runUntil([&] { return Game::Instance() && Game::Instance()->InstanceId() != first; }, 5));
    EXPECT_EQ(e.activeScene()->name(), "Level 1");
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 0);
}

}  // namespace

// Each analytics event with its exact name, parameter names, types and values, the
// throttle of the not-available reports, and the published schema of a line agreeing
// with what the game writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/core/key_save.h"
#include "sdk/ads/ad_info.h"
#include "support/json_schema_check.h"
#include "unit/game/services/ads_fixture.h"

namespace ads_test {
namespace {

using Value = sdk::AnalyticsValue;
using Type = AdsManager::AdType;
using Place = AdsManager::AdPlacement;
using Result = AdsManager::AdResult;

// Flattens an event into one line of text, so a single comparison covers its name and the order,
// names, types and values of its parameters. Texts are quoted and numbers are not: a skin_name of
// 7 and one of "7" give different lines. Each parameter is followed by a space, which is why the
// expected texts end in " )".
std::string Describe(const sdk::AnalyticsEvent& e) {
    std::string s = e.name + "(";
    for (const auto& p : e.params) {
        s += p.name + "=";
        std::visit(
            [&](const auto& v) {
                // The choice has to be made at compile time, as std::to_string takes no
                // std::string and a plain if would not compile for that alternative. Whole numbers
                // print without decimals, while a double gets six: 0.0123 becomes 0.012300.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    s += "\"" + v + "\"";
                else
                    s += std::to_string(v);
            },
            p.value);
        s += " ";
    }
    return s + ")";
}

TEST_F(AdsFixture, EveryEventCarriesItsNameAndParametersInOrder) {
    e->CreateScene("Level 1", 1);
    // The saved count is 4 and the events below carry level_count=5, so the reported number is one
    // above the saved one.
    KeySave::SetInt(KeySave::levelCount, 4);
    struct Case {
        std::function<void()> raise;
        std::string expected;
    };
    // The scene "Level 1" and the skin "Mini Cooper" are expected with underscores in place of
    // their spaces. The connection is sent as the text "false", not as a number or a flag.
    const Case cases[] = {
        {[] { Analytics::LevelStart(); },
         "level_start(level_number=1 level_name=\"Level_1\" level_count=5 level_loop=1 )"},
        {[] { Analytics::LevelFinish(Analytics::LevelResult::restart, 12, 46, 0, 0); },
         "level_finish(level_number=1 level_name=\"Level_1\" level_count=5 level_loop=1 "
         "result=\"restart\" "
         "time=12 progress=46 place=0 score=0 )"},
        {[] { Analytics::VideoAdsAvailable(Type::rewarded, Place::reward_money, Result::success); },
         "video_ads_available(ad_type=\"rewarded\" placement=\"reward_money\" result=\"success\" "
         "connection=\"false\" )"},
        {[] {
             Analytics::VideoAdsStarted(Type::interstitial, Place::between_scenes, Result::failed);
         },
         "video_ads_started(ad_type=\"interstitial\" placement=\"between_scenes\" "
         "result=\"failed\" "
         "connection=\"false\" )"},
        {[] {
             Analytics::VideoAdsWatch(Type::rewarded, Place::shop_car_upgrade, Result::canceled);
         },
         "video_ads_watch(ad_type=\"rewarded\" placement=\"shop_car_upgrade\" result=\"canceled\" "
         "connection=\"false\" )"},
        {[] { Analytics::SkinUnlock(Analytics::SkinType::car, "Mini Cooper", true); },
         "skin_unlock(skin_type=\"car\" skin_name=\"Mini_Cooper\" unlock_type=\"soft\" )"},
        {[] { Analytics::SkinUnlock(Analytics::SkinType::car, "Jeep", false); },
         "skin_unlock(skin_type=\"car\" skin_name=\"Jeep\" unlock_type=\"ads\" )"},
        {[] {
             // An index is reported counting from one and as a number: 6 goes out as skin_name=7,
             // while SkinUnlock above sends a name as text. OpenPaintCar below does the same with
             // its first argument, 3 becoming 4, but passes the level number 9 on unchanged.
             Analytics::UnlockSkin(6, Analytics::SkinType::car, Analytics::SkinUnlockType::merge);
         },
         "skin_unlock(skin_type=\"car\" skin_name=7 unlock_type=\"merge\" )"},
        {[] { Analytics::OpenPaintCar(3, 9); }, "skin_customize(skin_name=4 level_number=9 )"},
        {[] { Analytics::RateUs(4, Analytics::RateUsReason::settings); },
         "rate_us(show_reason=\"settings\" rate_result=4 )"},
    };
    for (const Case& c : cases) {
        // Events left by the set-up or the previous case would break the count of exactly one.
        // That count is an ASSERT because recent[0] may only be read once it holds.
        sdk::AnalyticsSdk::ClearRecent();
        c.raise();
        auto recent = sdk::AnalyticsSdk::Recent();
        ASSERT_EQ(recent.size(), 1u) << c.expected;
        EXPECT_EQ(Describe(recent[0]), c.expected);
    }
}

// Zero is a known revenue and is still sent; the negative amount stands for an unknown one and
// must reach neither receiver.
TEST_F(AdsFixture, AdRevenueGoesToAnalyticsAndAttributionUnlessItIsUnknown) {
    struct Case {
        double revenue;
        bool sent;
    };
    for (const Case c : {Case{0.0123, true}, Case{0.0, true}, Case{-1.0, false}}) {
        SCOPED_TRACE(c.revenue);
        sdk::AnalyticsSdk::ClearRecent();
        // Both recorders are emptied for each case, as both are checked for exactly one entry or
        // none.
        sdk::AttributionSdk::Reset();
        Analytics::AdsRevenue({sdk::AdKind::Rewarded, "fedcba9876543210", "LocalAds", c.revenue});
        auto recent = sdk::AnalyticsSdk::Recent();
        ASSERT_EQ(recent.size(), c.sent ? 1u : 0u);
        ASSERT_EQ(sdk::AttributionSdk::Sent().size(), c.sent ? 1u : 0u);
        // With nothing sent both lists are empty, so reading their first entries below would be
        // out of bounds.
        if (!c.sent) continue;
        // The expected amount goes through std::to_string just as Describe does it, so both sides
        // are rounded to the same six decimals.
        EXPECT_EQ(Describe(recent[0]),
                  "purchase(adUnitIdentifier=\"fedcba9876543210\" currency=\"USD\" "
                  "networkName=\"LocalAds\" value=" +
                      std::to_string(c.revenue) + " location=\"\" )");
        const auto sent = sdk::AttributionSdk::Sent()[0];
        EXPECT_EQ(sent["source"], sdk::AttributionSdk::LocalMediationSource);
        // Compared as a number, so unlike the text above this also notices a revenue that was
        // rounded on its way to the attribution SDK.
        EXPECT_EQ(sent["revenue"], c.revenue);
        EXPECT_EQ(sent["currency"], "USD");
        EXPECT_EQ(sent["ad_revenue_network"], "LocalAds");
    }
}

// Not-available reports closer than 5 s of game time to the previous one are dropped,
// and the clock of the gap moves on either way; other results always go out.
TEST_F(AdsFixture, NotAvailableReportsAreThinnedToOneInFiveSeconds) {
    struct Step {
        double at;  // game seconds since start-up
        Result result;
        bool sent;
    };
    // The times are absolute and share one running clock, so the order of the rows matters. The
    // report at 12 comes 3 s after the one at 9 and is dropped, the one at 18 comes 6 s after that
    // and goes out, and the one at 27.5 comes 5.5 s after the dropped one at 22.
    const Step steps[] = {
        {3, Result::not_available, false},  // within the first 5 s
        {9, Result::not_available, true},    {12, Result::not_available, false},
        {18, Result::not_available, true},   {18.5, Result::success, true},
        {20, Result::not_available, false},  {22, Result::not_available, false},
        {27.5, Result::not_available, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // Runs only what is left up to the step's time, about 6 s from 3 to 9. Taking the
        // difference from the clock itself keeps small overshoots of whole frames from adding up,
        // and needs the steps in rising order.
        RunSeconds(s.at - engine::Time::time());
        // Cleared after the time has passed, so only the report raised next is counted.
        sdk::AnalyticsSdk::ClearRecent();
        Analytics::VideoAdsAvailable(Type::rewarded, Place::cars_merge, s.result);
        EXPECT_EQ(sdk::AnalyticsSdk::Recent().size(), s.sent ? 1u : 0u);
    }
}

// Reads the published schema from the docs folder beside the assets. If the file cannot be opened,
// the parser throws on the empty input, so the test fails instead of checking against nothing.
nlohmann::json Schema() {
    std::ifstream in(std::filesystem::path(SM_ASSET_DIR) / ".." / "docs" / "analytics.schema.json");
    return nlohmann::json::parse(in);
}

// The schema takes every line the game writes and refuses lines that break the contract.
TEST_F(AdsFixture, TheLineSchemaAcceptsWhatTheGameWritesAndRefusesWhatBreaksIt) {
    const test_support::JsonSchemaCheck schema(Schema());
    // The process id keeps test processes running at the same time out of each other's folder. It
    // is emptied first because the lines in it are counted exactly.
    const auto folder =
        std::filesystem::temp_directory_path() / ("sm-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    sdk::AnalyticsSdk::Start(folder);
    e->CreateScene("Level 1", 1);
    Analytics::LevelStart();
    Analytics::LevelFinish(Analytics::LevelResult::win, 15, 100, 1, 230);
    Analytics::VideoAdsStarted(Type::rewarded, Place::color_change, Result::start);
    Analytics::VideoAdsWatch(Type::interstitial, Place::between_scenes, Result::clicked);
    Analytics::AdsRevenue({sdk::AdKind::Interstitial, "0123456789abcdef", "LocalAds", 0.008});
    Analytics::SkinUnlock(Analytics::SkinType::car, "Jeep", false);
    Analytics::UnlockSkin(2, Analytics::SkinType::car, Analytics::SkinUnlockType::merge);
    Analytics::OpenPaintCar(0, 2);
    Analytics::RateUs(0, Analytics::RateUsReason::settings);
    // Writing is ended before the file is read back, so the loop below sees the finished file.
    sdk::AnalyticsSdk::Stop();
    std::ifstream in(folder / "analytics.jsonl");
    int lines = 0;
    nlohmann::json good;
    for (std::string text; std::getline(in, text); ++lines) {
        auto line = nlohmann::json::parse(text);
        const auto errors = schema.Errors(line);
        EXPECT_TRUE(errors.empty()) << text << "\n" << (errors.empty() ? "" : errors.front());
        // The level_finish line is kept as the base for the broken ones, as it has the score,
        // time, result and progress they tamper with.
        if (line["name"] == "level_finish") good = line;
    }
    // Nine events were raised above, one line each. Without this count a missing or empty file
    // would pass, since the loop would never run.
    EXPECT_EQ(lines, 9);
    std::filesystem::remove_all(folder);

    // Stays null if no level_finish line was found, and the changes below would then not act on a
    // real line.
    ASSERT_TRUE(good.is_object());
    // Each entry breaks one rule: an unknown name, a missing parameter, an extra one, a number
    // sent as text, a result outside the list, a missing timestamp, and a progress over its limit.
    // The good line holds progress 100 and is accepted, so 101 is the first whole value refused.
    const std::function<void(nlohmann::json&)> breaks[] = {
        [](nlohmann::json& l) { l["name"] = "level_won"; },
        [](nlohmann::json& l) { l["params"].erase("score"); },
        [](nlohmann::json& l) { l["params"]["bonus"] = 1; },
        [](nlohmann::json& l) { l["params"]["time"] = "15"; },
        [](nlohmann::json& l) { l["params"]["result"] = "lost"; },
        [](nlohmann::json& l) { l.erase("timestamp"); },
        [](nlohmann::json& l) { l["params"]["progress"] = 101; },
    };
    for (const auto& brk : breaks) {
        // A fresh copy each time, so a refusal can only come from this one change.
        nlohmann::json bad = good;
        brk(bad);
        EXPECT_FALSE(schema.Errors(bad).empty()) << bad.dump();
    }
}

}  // namespace
}  // namespace ads_test

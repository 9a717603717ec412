/*
 * Runs the analytics SDK against a real temporary folder and checks what it writes, logs and
 * remembers. The SDK and the log are reached through static calls, so their state outlives a test;
 * the fixture clears it beforehand, and each test calls Start itself before logging events.
 */
#include "sdk/analytics/analytics_sdk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"

namespace {

namespace fs = std::filesystem;

class AnalyticsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::ClearLines();
        sdk::AnalyticsSdk::ClearRecent();
        // The process id keeps concurrent test processes apart; tests within one process share the
        // path, hence the removal before creation.
        folder = fs::temp_directory_path() / ("sm-analytics-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        sdk::AnalyticsSdk::Stop();
        fs::remove_all(folder);
        engine::Log::SetEcho(true);
    }
    static int Warnings() {
        int n = 0;
        for (const auto& l : engine::Log::Lines())
            if (l.level == engine::LogLevel::Warning) ++n;
        return n;
    }
    fs::path folder;
};

TEST_F(AnalyticsFileTest, AFileThatCannotBeWrittenIsSaidOnceAndTheGameGoesOn) {
    fs::create_directories(folder / "analytics.jsonl");  // a folder where the file should be
    sdk::AnalyticsSdk::Start(folder);
    sdk::AnalyticsSdk::LogEvent("level_start", {{"level", std::int64_t{1}}});
    sdk::AnalyticsSdk::LogEvent("level_finish", {{"level", std::int64_t{1}}});
    // Two events are logged but one warning is expected, so a warning per event would fail here.
    EXPECT_EQ(Warnings(), 1);
    bool named = false;
    for (const auto& l : engine::Log::Lines())
        if (l.text.find((folder / "analytics.jsonl").string()) != std::string::npos) named = true;
    EXPECT_TRUE(named);
    EXPECT_TRUE(sdk::AnalyticsSdk::Last("level_finish").has_value());  // still kept in memory
}

TEST_F(AnalyticsFileTest, TextThatIsNotUtf8IsWrittenReplacedNotRefused) {
    sdk::AnalyticsSdk::Start(folder);
    sdk::AnalyticsSdk::LogEvent("car_name", {{"name", std::string("Citro\xe9n")}});
    // Read without calling Stop, so the line must already be in the file when LogEvent returns.
    std::ifstream in(folder / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // Byte E9 followed by "n" is an incomplete UTF-8 sequence; EF BF BD encodes U+FFFD, and the
    // neighbouring letters must survive.
    EXPECT_NE(line.find("Citro\xef\xbf\xbdn"), std::string::npos) << line;
    EXPECT_EQ(Warnings(), 0);
}

}  // namespace

/*
 * Checks that a link is handed to an outside opener program only when it is an http or https
 * address, and that it arrives there unchanged as a single argument. The fixture gives each test
 * an empty directory and a cleared log. Tests swap in a small shell script as the opener, then
 * judge the result by the return value, the log and the file the script leaves behind. The opener
 * program and the headless flag are static settings shared by the tests, so TearDown puts them
 * back.
 */
#include "engine/net/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/log.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::UrlOpener;

TEST(UrlOpenerAddress, OnlyWebAddressesAreAccepted) {
    const struct {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://example.com/terms", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"https://", false},
        {"http:/example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/\nsecond line", false},
        {" https://example.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlOpener::IsWebAddress(c.url), c.accepted) << c.url;
}

class UrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::path(SM_TEST_OUT) / "url_opener" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A record-opener.out left by an earlier run would satisfy ReadWhenPresent at once, so the
        // directory is emptied first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::ClearLines();
    }
    void TearDown() override {
        UrlOpener::SetHeadless(false);
        UrlOpener::SetOpenerProgram("xdg-open");
    }

    // A stand-in opener that records how many arguments it got and the first one.
    fs::path WriteRecordingOpener() {
        const fs::path script = dir / "record-opener";
        // The script writes to a .tmp name and then renames it, so the .out file appears only once
        // its content is complete and a waiting test can't read half of it.
        std::ofstream(script)
            << "#!/bin/sh\n"
               "printf '%s\\n%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }

    // The opener runs as its own process, so its output may come later than the call that started
    // it. Waits roughly three seconds at least; if the file never appears, the result is an empty
    // string and the caller's comparison fails.
    static std::string ReadWhenPresent(const fs::path& file) {
        for (int i = 0; i < 3000 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
};

TEST_F(UrlOpenerTest, AddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    const fs::path opener = WriteRecordingOpener();
    UrlOpener::SetOpenerProgram(opener.string());
    const fs::path marker = dir / "pwned";
    // The space would split the address into several arguments if a shell read it, and each of the
    // three touch forms would create the marker file. One argument and no marker together show
    // that no shell took part.
    const std::string url = "https://example.com/a b?x=1&y=$(touch " + marker.string() +
                            ");touch " + marker.string() + " `touch " + marker.string() + "`";
    ASSERT_TRUE(engine::OpenUrl(url));
    EXPECT_EQ(ReadWhenPresent(fs::path(opener.string() + ".out")), "1\n" + url);
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(Log::Contains("Opening " + url, engine::LogLevel::Info));
}

TEST_F(UrlOpenerTest, NonWebAddressIsRefusedBeforeAnythingStarts) {
    const fs::path opener = WriteRecordingOpener();
    UrlOpener::SetOpenerProgram(opener.string());
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    EXPECT_TRUE(Log::Contains(
        "Not opening \"file:///etc/passwd\": only http and https addresses are opened.",
        engine::LogLevel::Warning));
}

TEST_F(UrlOpenerTest, HeadlessRunOnlyLogs) {
    // A working opener is installed so that the false result comes from the headless flag and not
    // from a program that can't be started.
    const fs::path opener = WriteRecordingOpener();
    UrlOpener::SetOpenerProgram(opener.string());
    UrlOpener::SetHeadless(true);
    EXPECT_FALSE(UrlOpener::Open("https://example.com/privacy"));
    EXPECT_TRUE(Log::Contains("Headless run: not opening https://example.com/privacy",
                              engine::LogLevel::Info));
}

TEST_F(UrlOpenerTest, MissingOpenerIsReportedNotLaunched) {
    UrlOpener::SetOpenerProgram("stunt-merge-no-such-opener");
    EXPECT_FALSE(UrlOpener::Open("https://example.com/store"));
    bool warned = false;
    // Only the start of the line is compared, because the text after the last colon is the reason
    // for the failure and may differ between systems.
    for (const auto& line : Log::Lines())
        warned |= line.level == engine::LogLevel::Warning &&
                  line.text.starts_with(
                      "Could not start stunt-merge-no-such-opener to open "
                      "https://example.com/store: ");
    EXPECT_TRUE(warned);
}

}  // namespace

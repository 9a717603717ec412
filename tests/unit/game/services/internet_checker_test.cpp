// The internet probe against a real server on the loopback address: online once the
// probe is answered, offline when the answer is slower than its 1 s time-out, one
// probe every 5 s of game time, and nothing sent when no address is set.
#include "game/services/internet_checker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/services/service_settings.h"
#include "support/headless_game.h"
#include "unit/engine/net/local_http_server.h"

namespace {

class InternetCheckerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server.Routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("ok", "text/plain");
        });
        server.Routes().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1300));
            res.set_content("late", "text/plain");
        });
        server.Routes().set_keep_alive_max_count(1);
        ASSERT_TRUE(server.Start());
        e = test_support::StartHeadlessGame(SM_ASSET_DIR, {});
        e->CreateScene("Boot", 0);
    }
    void TearDown() override {
        e.reset();
        server.Stop();
        ServiceSettings::Reset();
    }
    InternetChecker* Start(const std::string& address) {
        ServiceSettings::Reset([address](ServiceSettings& s) { s.internetProbeUrl = address; });
        InternetChecker::Initialize();
        e->RunFrame();
        return e->FindObjectOfType<InternetChecker>();
    }
    // Frames until the first probe has ended (bounded; the answer comes from a thread).
    bool RunUntilAnswered(InternetChecker& checker) {
        for (int i = 0; i < 4000 && checker.ProbesAnswered() == 0; ++i) {
            e->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return checker.ProbesAnswered() == 1;
    }
    test_support::LocalHttpServer server;
    std::unique_ptr<engine::Engine> e;
};

TEST_F(InternetCheckerTest, NoAddressMeansOfflineAndNothingSent) {
    InternetChecker* checker = Start("");
    ASSERT_NE(checker, nullptr);
    e->RunFrames(600);
    EXPECT_FALSE(InternetChecker::HasConnection());
    EXPECT_EQ(checker->ProbesSent(), 0);
}

TEST_F(InternetCheckerTest, AnAnsweredProbeIsOnlineAndTheNextOneWaitsFiveSeconds) {
    InternetChecker* checker = Start(server.Url("/ok"));
    EXPECT_FALSE(InternetChecker::HasConnection()) << "offline until the first answer";
    ASSERT_TRUE(RunUntilAnswered(*checker));
    EXPECT_TRUE(InternetChecker::HasConnection());
    EXPECT_EQ(checker->ProbesSent(), 1);
    const double answeredAt = engine::Time::time();
    while (engine::Time::time() < answeredAt + 4.9) e->RunFrame();
    EXPECT_EQ(checker->ProbesSent(), 1);
    while (engine::Time::time() < answeredAt + 5.1) e->RunFrame();
    EXPECT_EQ(checker->ProbesSent(), 2);
}

TEST_F(InternetCheckerTest, AnAnswerSlowerThanASecondCountsAsOffline) {
    InternetChecker* checker = Start(server.Url("/slow"));
    // The request ends by its time-out, not by the late answer.
    ASSERT_TRUE(RunUntilAnswered(*checker));
    EXPECT_FALSE(InternetChecker::HasConnection());
}

}  // namespace

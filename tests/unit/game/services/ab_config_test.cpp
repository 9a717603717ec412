#include "game/services/ab_config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/core/engine.h"
#include "sdk/remote_config/remote_config_service.h"
#include "unit/game/services/local_config_server.h"

namespace {

// A level-less engine with one ABConfig talking to a local server that answers
// with `remote.body`.
class ABConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::ClearLines();
        engine::Log::SetEcho(false);
        ASSERT_TRUE(remote.Start());
    }
    void TearDown() override {
        ABConfig::UseClock(nullptr);
        ABConfig::UseService(nullptr);
        remote.Stop();
        engine::Log::SetEcho(true);
    }
    ABConfig* Create(double latency = 0) {
        service = remote.Service(latency);
        ABConfig::UseService(service);
        // The faked latency runs on the virtual clock, so the time-out must too.
        ABConfig::UseClock([] { return engine::Time::unscaledTime(); });
        return GameObject::Create("ABConfig")->AddComponent<ABConfig>();
    }
    // Frames run until the condition holds; the HTTP answer comes from a real socket,
    // so frames wait for it instead of counting on a number of them.
    bool FramesUntil(const std::function<bool()>& done, double maxSeconds = 5) {
        const double end = e.time().unscaledTime + maxSeconds;
        return test_support::PumpUntil([&] { return done() || e.time().unscaledTime > end; }, 3000,
                                       [&] {
                                           if (!service->RequestsInFlight()) e.RunFrame();
                                       }) &&
               done();
    }

    engine::Engine e;
    test_support::LocalConfigServer remote{
        "ab", R"({"level_reward_mult": " 1.5 ", "reward_x3_odd_levels_on": true})"};
    std::shared_ptr<sdk::RemoteConfigService> service;
};

TEST_F(ABConfigTest, InTimeValuesActivateAndStayForTheRun) {
    ABConfig* config = Create();
    EXPECT_FLOAT_EQ(config->GetFloat(ABConfigKeys::level_reward_mult), 1.0f);  // still loading
    int calls = 0;
    config->SubscribeToLoadingCompleted([&](ABConfig::LoadingResultType r) {
        ++calls;
        EXPECT_EQ(r, ABConfig::LoadingResultType::FetchedAndActivated);
    });
    ASSERT_TRUE(FramesUntil([&] { return config->LoadingResult().has_value(); }));
    EXPECT_TRUE(config->IsDefaultsSet());
    EXPECT_TRUE(config->IsFetchedAndActivated());
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(config->GetFloat(ABConfigKeys::level_reward_mult), 1.5f);  // blanks trimmed
    EXPECT_TRUE(config->GetBool(ABConfigKeys::reward_x3_odd_levels_on));
    EXPECT_EQ(config->GetString(ABConfigKeys::first_car_name), "Citroen");
    EXPECT_TRUE(engine::Log::Contains("level_reward_mult : 1.5"));
    EXPECT_TRUE(engine::Log::Contains("reward_x3_odd_levels_on : True"));

    // New values activated later do not change a key already read.
    remote.body = R"({"level_reward_mult": "3"})";
    service->FetchAsync(0.0, [this](const sdk::RemoteConfigTask&) { service->ActivateAsync(); });
    FramesUntil([&] { return service->PendingOperations() == 0; }, 1);
    EXPECT_FLOAT_EQ(config->GetFloat(ABConfigKeys::level_reward_mult), 1.5f);

    bool late = false;  // a subscriber after the end is called at once
    config->SubscribeToLoadingCompleted([&](ABConfig::LoadingResultType) { late = true; });
    EXPECT_TRUE(late);
}

TEST_F(ABConfigTest, CommaDecimalLogsAndFallsBackWithoutCaching) {
    remote.body = R"({"level_reward_mult": "1,5"})";
    ABConfig* config = Create();
    ASSERT_TRUE(FramesUntil([&] { return config->LoadingResult().has_value(); }));
    EXPECT_FLOAT_EQ(config->GetFloat(ABConfigKeys::level_reward_mult), 1.0f);
    bool logged = false;
    for (const auto& l : engine::Log::Lines())
        if (l.text.rfind("AB GetFloat error:", 0) == 0 && l.text.size() > 18) logged = true;
    EXPECT_TRUE(logged);
}

TEST_F(ABConfigTest, LateFetchIsNotActivatedAndLoadingEndsWithDefaultsAtTheTimeOut) {
    // Three seconds of latency is longer than the two seconds after which loading is expected to
    // end.
    ABConfig* config = Create(3.0);
    std::optional<double> endedAt;
    config->SubscribeToLoadingCompleted([&](ABConfig::LoadingResultType r) {
        EXPECT_EQ(r, ABConfig::LoadingResultType::DefaultsSet);
        endedAt = engine::Time::unscaledTime();
    });
    ASSERT_TRUE(FramesUntil([&] { return endedAt.has_value(); }));
    // Engine time starts with the fixture and no frame ran before Create, so the time of the
    // callback is also how long loading took.
    EXPECT_NEAR(*endedAt, 2.0, 0.05);
    // Runs on past the third second so the late answer does arrive; only then do the checks show
    // that it was not activated.
    FramesUntil([&] { return service->PendingOperations() == 0; }, 2);
    EXPECT_FALSE(config->IsFetchedAndActivated());
    EXPECT_FLOAT_EQ(config->GetFloat(ABConfigKeys::level_reward_mult), 1.0f);
}

// A headless run races through virtual seconds while a real server takes its time:
// an answer 50 ms later on the wall is still in time.
TEST_F(ABConfigTest, RealAnswerInAHeadlessRunIsActivated) {
    remote.server.Routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        res.set_content(remote.body, "application/json");
    });
    service = std::make_shared<sdk::RemoteConfigService>(remote.server.Url("/slow"), remote.folder,
                                                         nullptr);
    ABConfig::UseService(service);
    ABConfig* config = GameObject::Create("ABConfig")->AddComponent<ABConfig>();
    // Frames run back to back, as the headless game runs them, until loading ends and
    // no request is left (bounded by a count, not by time).
    for (int i = 0; i < 2'000'000; ++i) {
        e.RunFrame();
        if (config->IsFetchedAndActivated()) break;
        if (config->LoadingResult() && service->PendingOperations() == 0 &&
            !service->RequestsInFlight())
            break;
    }
    EXPECT_TRUE(config->IsFetchedAndActivated());
    EXPECT_FLOAT_EQ(config->GetFloat(ABConfigKeys::level_reward_mult), 1.5f);
}

TEST_F(ABConfigTest, SecondInstanceIsRefusedAndTheFirstStaysInCharge) {
    ABConfig* first = Create();
    // The service is taken away before the second component is added, and Instance() must still
    // return the first.
    ABConfig::UseService(nullptr);
    GameObject::Create("Another")->AddComponent<ABConfig>();
    EXPECT_EQ(ABConfig::Instance(), first);
}

}  // namespace

// The ad rules that follow the remote switches: with "reward_x3_odd_levels_on" the
// interstitial skips odd levels and ignores the gap on even ones, and the first level
// waits for the remote values or their time-out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/main_thread.h"
#include "game/core/key_save.h"
#include "game/services/ab_config.h"
#include "sdk/remote_config/remote_config_service.h"
#include "unit/game/services/ads_fixture.h"
#include "unit/game/services/local_config_server.h"

namespace ads_test {
namespace {

class AdsRemoteSwitch : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        ASSERT_TRUE(remote.Start());
    }
    void TearDown() override {
        AdsFixture::TearDown();
        remote.Stop();
    }
    // The remote configuration of the start-up scene, answering after `latency`.
    ABConfig* Config(double latency) {
        service = remote.Service(latency);
        ABConfig::UseService(service);
        return engine::GameObject::Create("ABConfig")->AddComponent<ABConfig>();
    }
    // Frames while waiting on the real socket: they only advance once no request is out.
    bool FramesUntil(const std::function<bool()>& done, double maxSeconds = 20) {
        const double end = engine::Time::unscaledTime() + maxSeconds;
        return test_support::PumpUntil([&] { return done() || engine::Time::unscaledTime() > end; },
                                       5000,
                                       [&] {
                                           if (!service->RequestsInFlight()) e->RunFrame();
                                       }) &&
               done();
    }

    test_support::LocalConfigServer remote{"ads-remote", R"({"reward_x3_odd_levels_on": true})"};
    std::shared_ptr<sdk::RemoteConfigService> service;
};

TEST_F(AdsRemoteSwitch, WithTheSwitchOnOddLevelsGetNoInterstitialAndEvenOnesNeedNoGap) {
    struct Case {
        int levelsWon;
        bool checkDelay;
        bool shown;
    };
    const Case cases[] = {{3, false, false}, {3, true, false}, {4, true, true}, {4, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelsWon << " won, check " << c.checkDelay);
        TearDown();
        SetUp();
        ABConfig* config = Config(0.0);
        Boot();
        ASSERT_TRUE(FramesUntil([&] {
            return config->IsFetchedAndActivated() &&
                   AdsManager::Network()->IsAdReady(sdk::AdKind::Interstitial, "0123456789abcdef");
        }));
        ASSERT_TRUE(config->GetBool(ABConfigKeys::reward_x3_odd_levels_on));
        ASSERT_LT(engine::Time::unscaledTime(), AdsManager::_interstitialMinDelay)
            << "well inside the gap";
        KeySave::SetInt(KeySave::level, c.levelsWon);
        AdsManager::ShowIntersitial(c.checkDelay);
        e->RunFrame();
        EXPECT_EQ(sdk::AdScreen::Showing() != nullptr, c.shown);
    }
}

TEST_F(AdsRemoteSwitch, TheFirstLevelWaitsForTheRemoteValuesOrTheirTimeOut) {
    struct Case {
        double latency;
        double loadedBy;  // real seconds since start-up, at the latest
        double notBefore;
    };
    // In time: the level follows the activation; late: the 2 s wait runs out first.
    for (const Case c : {Case{0.8, 1.6, 0.8}, Case{3.0, 2.9, 2.0}}) {
        SCOPED_TRACE(c.latency);
        TearDown();
        SetUp();
        Config(c.latency);
        Boot();
        ASSERT_TRUE(FramesUntil(
            [] { return engine::Engine::Current().activeScene()->name() == "Level 1"; }));
        const double at = engine::Time::unscaledTime();
        EXPECT_GE(at, c.notBefore);
        EXPECT_LE(at, c.loadedBy);
    }
}

}  // namespace
}  // namespace ads_test

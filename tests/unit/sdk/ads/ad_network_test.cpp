// The local ad network's loads on its own clock: answers come after the latency, by
// the fill and failure knobs, and never after the network is gone.
#include "sdk/ads/ad_network.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/log.h"

namespace {

// Runs the ad network on a clock moved by hand: the network reads `now` through the function it is
// given, and Advance moves the time in small steps with an Update after each. Tests switch the
// network on, let time pass, subscribe to its events and then ask for a load, so both the answer
// and its moment can be checked.
struct Clocked {
    double now = 0;
    // The function captures this, so a Clocked must stay where it was built. `now` is declared
    // first and therefore outlives the network that reads it.
    std::unique_ptr<sdk::AdNetwork> network =
        std::make_unique<sdk::AdNetwork>([this] { return now; });
    void Advance(double seconds, double step = 0.05) {
        // The small slack keeps rounding in the summed steps from adding an extra one: 0.9 s is 18
        // steps of 0.05.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            now += step;
            // The clock runs on after a test has destroyed the network.
            if (network) network->Update();
        }
    }
};

TEST(AdNetwork, LoadsAnswerAfterTheLatencyByTheKnobs) {
    struct Case {
        double fill, loadFailure;
        const char* outcome;  // "loaded" or the failure reason
    };
    // The last case has full fill as well as certain failure: the failure decides.
    const Case cases[] = {{1.0, 0.0, "loaded"}, {0.0, 0.0, "no fill"}, {1.0, 1.0, "network error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        Clocked clock;
        sdk::AdNetworkFaults faults;
        faults.fillRate = c.fill;
        faults.loadFailureRate = c.loadFailure;
        faults.loadLatencySeconds = 1.0;
        clock.network->SetFaults(faults);
        clock.network->InitializeSdk();
        clock.Advance(0.5);
        ASSERT_TRUE(clock.network->IsInitialized());
        std::string outcome;
        double at = -1;
        auto& events = clock.network->Events(sdk::AdKind::Interstitial);
        events.loaded.Add([&](const std::string&) { outcome = "loaded", at = clock.now; });
        events.loadFailed.Add(
            [&](const std::string&, const std::string& why) { outcome = why, at = clock.now; });
        const double asked = clock.now;
        clock.network->LoadAd(sdk::AdKind::Interstitial, "0123456789abcdef");
        clock.Advance(0.9);
        EXPECT_EQ(outcome, "") << "nothing before the latency";
        clock.Advance(0.2);
        EXPECT_EQ(outcome, c.outcome);
        // Time moves in steps of 0.05, so an answer due at 1.0 s may be seen up to one step late.
        EXPECT_NEAR(at - asked, 1.0, 0.06);
        EXPECT_EQ(clock.network->IsAdReady(sdk::AdKind::Interstitial, "0123456789abcdef"),
                  std::string(c.outcome) == "loaded");
    }
}

TEST(AdNetwork, ALoadBeforeTheSdkIsUpFailsAndNothingComesAfterTheNetworkIsGone) {
    Clocked clock;
    std::string failure;
    clock.network->Events(sdk::AdKind::Rewarded)
        .loadFailed.Add([&](const std::string&, const std::string& why) { failure = why; });
    clock.network->LoadAd(sdk::AdKind::Rewarded, "fedcba9876543210");
    clock.Advance(2.0);
    EXPECT_EQ(failure, "SDK not initialized");

    Clocked gone;
    gone.network->InitializeSdk();
    gone.Advance(0.5);
    bool told = false;
    gone.network->Events(sdk::AdKind::Rewarded).loaded.Add([&](const std::string&) {
        told = true;
    });
    gone.network->LoadAd(sdk::AdKind::Rewarded, "fedcba9876543210");
    // The load is still pending here; the 3 s that follow give a late answer every chance to show.
    gone.network.reset();
    gone.Advance(3.0);
    EXPECT_FALSE(told);
}

TEST(AdNetwork, TheSdkKeyMustBe86UrlSafeBase64Characters) {
    // 84 + 2 = 86 characters. The variants below have 85 and 87, and the one ending in "+/" has
    // the right length but the standard Base64 alphabet.
    const std::string good = std::string(84, 'a') + "-_";
    EXPECT_TRUE(sdk::AdNetwork::IsValidSdkKey(good));
    EXPECT_FALSE(sdk::AdNetwork::IsValidSdkKey(good.substr(1)));
    EXPECT_FALSE(sdk::AdNetwork::IsValidSdkKey(good + "a"));
    EXPECT_FALSE(sdk::AdNetwork::IsValidSdkKey(std::string(84, 'a') + "+/"));
    EXPECT_FALSE(sdk::AdNetwork::IsValidSdkKey(""));
}

}  // namespace

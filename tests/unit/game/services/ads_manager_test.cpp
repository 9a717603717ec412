/*
 * Plays the ad services from start-up to closed ads on a virtual clock, with fault rates of 0 or 1
 * so that each outcome is certain. A test boots the start-up objects, waits for the network to
 * report ads ready, asks AdsManager for an ad, presses the buttons on the ad screen and then
 * checks payment, events and timing. Network, consent service and settings are shared static
 * state, so tests that loop over cases call TearDown and SetUp for each row. Services made by a
 * test have to be handed over before Boot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "game/core/key_save.h"
#include "game/services/interstital_ad.h"
#include "game/services/rewarded_ad.h"
#include "unit/game/services/ads_fixture.h"

namespace ads_test {
namespace {

// Readiness is asked for by unit id, so both must equal the ids in QuickSettings; with another id
// the waits below would time out.
const std::string Rewarded = "fedcba9876543210";
const std::string Interstitial = "0123456789abcdef";

// What a rewarded request ends in, by what happens on the ad screen.
TEST_F(AdsFixture, ARewardedAdPaysOnlyWhenItsRewardIsGranted) {
    enum class Viewer {
        WatchesToTheEnd,
        ClicksThenWatches,
        LeavesEarly,
        ShowFails,
        NoAdLoaded,
        AdsSwitchedOff
    };
    // An empty watchResult or availableResult demands that no such event was sent. An empty
    // startedResult only skips its check.
    struct Case {
        const char* name;
        Viewer viewer;
        int paid;
        const char* watchResult;      // video_ads_watch, "" when none
        const char* startedResult;    // the last video_ads_started
        const char* availableResult;  // video_ads_available, "" when none
    };
    const Case cases[] = {
        {"watched", Viewer::WatchesToTheEnd, 1, "watched", "start", "success"},
        {"clicked", Viewer::ClicksThenWatches, 1, "clicked", "start", "success"},
        {"left early", Viewer::LeavesEarly, 0, "canceled", "start", "success"},
        {"show failed", Viewer::ShowFails, 0, "", "failed", "success"},
        {"not loaded", Viewer::NoAdLoaded, 0, "", "", "not_available"},
        {"ads off", Viewer::AdsSwitchedOff, 1, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row keeps loaded ads, events and the ads switch of the last row
        // out of this one.
        TearDown();
        SetUp();
        auto change = [&](ServiceSettings& s) {
            if (c.viewer == Viewer::LeavesEarly) s.adFaults.cancelRate = 1.0;
            if (c.viewer == Viewer::ShowFails) s.adFaults.showFailureRate = 1.0;
            if (c.viewer == Viewer::NoAdLoaded) s.adFaults.fillRate = 0.0;
        };
        if (c.viewer == Viewer::NoAdLoaded) {
            // With a fill rate of 0 no ad ever gets ready and BootWithAdsReady would run into its
            // limit, so this row waits for the first level request instead.
            Boot(change);
            ASSERT_TRUE(RunUntil([] { return AdsManager::Instance()->IsFirstLevelRequested(); }));
            RunSeconds(6.0);  // past the start-up quiet time of the not-available reports
        } else {
            BootWithAdsReady(change);
        }
        // Switched off only once ads are loaded, so the row shows that the switch wins over a
        // ready ad: the reward is paid with no screen.
        if (c.viewer == Viewer::AdsSwitchedOff) AdsSwitch::SetDisabled(true);
        // Drops the start-up events, so the counts below belong to this one request.
        sdk::AnalyticsSdk::ClearRecent();
        int paid = 0;
        AdsManager::ShowRewardedAd([&paid] { ++paid; }, AdsManager::AdPlacement::reward_money);
        if (c.viewer == Viewer::ClicksThenWatches) {
            // The screen is looked up a frame after the request, and the click has to come while
            // the ad is still running.
            e->RunFrame();
            ASSERT_NE(sdk::AdScreen::Showing(), nullptr);
            EXPECT_TRUE(PressButton("Ad Click"));
        }
        RunSeconds(15.0);  // the whole ad, and then some
        // A row whose ad failed, ended early or never opened has no screen left to close.
        if (sdk::AdScreen* screen = sdk::AdScreen::Showing()) {
            EXPECT_TRUE(screen->CanClose());
            EXPECT_TRUE(PressButton("Ad Close"));
            RunSeconds(0.2);
        }
        EXPECT_EQ(sdk::AdScreen::Showing(), nullptr) << "the game is never left behind an ad";
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(Count("video_ads_watch"), *c.watchResult ? 1 : 0);
        if (*c.watchResult) EXPECT_EQ(Count("video_ads_watch", c.watchResult), 1);
        if (*c.startedResult) EXPECT_EQ(Count("video_ads_started", c.startedResult), 1);
        EXPECT_EQ(Count("video_ads_available"), *c.availableResult ? 1 : 0);
        if (*c.availableResult) EXPECT_EQ(Count("video_ads_available", c.availableResult), 1);
        // With ads off the reward comes without a single analytics event, not just without the ad
        // events.
        if (c.viewer == Viewer::AdsSwitchedOff) EXPECT_TRUE(sdk::AnalyticsSdk::Recent().empty());
    }
}

TEST_F(AdsFixture, ARewardedAdCannotBeClosedBeforeItsEndAndAnInterstitialCanAfterThreeSeconds) {
    BootWithAdsReady();
    int paid = 0;
    AdsManager::ShowRewardedAd([&paid] { ++paid; }, AdsManager::AdPlacement::reward_car);
    RunSeconds(5.0);
    sdk::AdScreen* screen = sdk::AdScreen::Showing();
    ASSERT_NE(screen, nullptr);
    // The rewarded ad lasts about 12 s, so 5 s in, 7 are left.
    EXPECT_EQ(screen->SecondsLeft(), 7);
    EXPECT_EQ(screen->CountdownText(), "观看 7 秒后获得奖励");
    EXPECT_FALSE(screen->CloseButton()->gameObject().activeSelf());
    // Calls Close directly, past the hidden button, to show that the screen itself refuses and not
    // only its button.
    screen->Close();
    e->RunFrame();
    EXPECT_EQ(sdk::AdScreen::Showing(), screen) << "closing before the end is refused";
    // 5 + 7.5 = 12.5 s is past the end. The reward is already paid here, before the ad is closed.
    RunSeconds(7.5);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(PressButton("Ad Close"));
    RunSeconds(0.2);

    ASSERT_TRUE(RunUntil(
        [] { return AdsManager::Network()->IsAdReady(sdk::AdKind::Interstitial, Interstitial); }));
    // Without the delay check, since the clock is still well under 30 s and a checked request
    // would be held back.
    AdsManager::ShowIntersitial(false);
    RunSeconds(2.5);
    screen = sdk::AdScreen::Showing();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->CanClose());
    EXPECT_EQ(screen->CountdownText(), "广告 6 秒");
    // 2.5 + 1 = 3.5 s, just past the three seconds after which an interstitial may be closed.
    RunSeconds(1.0);
    EXPECT_TRUE(screen->CanClose());
    EXPECT_TRUE(PressButton("Ad Close"));
    RunSeconds(0.2);
    EXPECT_EQ(sdk::AdScreen::Showing(), nullptr);
    // The saved counter leaves the rewarded ad out, while the "watched" event below is sent for
    // both ads, even for the interstitial closed before its end.
    EXPECT_EQ(KeySave::GetInt(KeySave::interstitialShown), 1);
    EXPECT_EQ(Count("video_ads_watch", "watched"), 2);
}

// With the remote switch off: before the 30 s gap since the last closed ad, an
// interstitial asked for with the delay check is not shown.
TEST_F(AdsFixture, InterstitialPacingFollowsTheGapSinceTheLastClosedAd) {
    struct Case {
        double askAt;        // real seconds since start-up
        bool closeOneFirst;  // an ad is closed at about 10 s
        bool checkDelay;
        bool shown;
    };
    // With no ad closed, the gap runs from start-up: 20 s is too early and 31 s is enough. With
    // one closed at about 10 s, asking at 36 leaves some 26 s and is refused, while 44 leaves some
    // 34 s and passes. Without the check the gap does not matter.
    const Case cases[] = {
        {20, false, true, false}, {31, false, true, true}, {20, false, false, true},
        {36, true, true, false},  {44, true, true, true},  {36, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.askAt << " closed " << c.closeOneFirst
                                        << " check " << c.checkDelay);
        TearDown();
        SetUp();
        BootWithAdsReady();
        if (c.closeOneFirst) {
            // About a second of loading, these 6 s and the 3.5 s of showing put the close near 10
            // s.
            RunSeconds(6.0);
            AdsManager::ShowIntersitial(false);
            RunSeconds(3.5);
            ASSERT_TRUE(PressButton("Ad Close"));
            RunSeconds(0.1);
            // These bounds keep the rows valid: closed after 9 s, asking at 36 is less than 27 s
            // later; closed before 13 s, asking at 44 is more than 31 s later.
            ASSERT_GT(AdsManager::LastAdShownTime(), 9.0f);
            ASSERT_LT(AdsManager::LastAdShownTime(), 13.0f);
            // The next ad must be loaded first, or a refused row would pass merely because there
            // was nothing to show.
            ASSERT_TRUE(RunUntil([] {
                return AdsManager::Network()->IsAdReady(sdk::AdKind::Interstitial, Interstitial);
            }));
        }
        // askAt is a point on the engine clock and RunSeconds takes a length, so the time already
        // spent is taken off.
        RunSeconds(c.askAt - engine::Time::unscaledTime());
        AdsManager::ShowIntersitial(c.checkDelay);
        e->RunFrame();
        EXPECT_EQ(sdk::AdScreen::Showing() != nullptr, c.shown);
    }
}

// Failed loads come back after 2, 4, 8 s; a load that works starts the series again.
TEST_F(AdsFixture, FailedLoadsRetryAfterGrowingDelaysAndASuccessResetsThem) {
    // The network reads the same virtual clock as the engine, so its latency and the retry waits
    // can be added up.
    auto network = std::make_shared<sdk::AdNetwork>([] { return engine::Time::unscaledTime(); });
    sdk::AdNetworkFaults empty;
    empty.fillRate = 0.0;
    empty.loadLatencySeconds = 0.5;
    // Set before Boot, so that the very first load already fails.
    network->SetFaults(empty);
    AdsManager::UseServices(network, nullptr);
    Boot();
    std::vector<double> requests;
    int seen = 0;
    // Notes the time of each new request by polling the network's counter between frames. A time
    // can be late by a frame, which the 0.05 s tolerance below allows for.
    auto watch = [&] {
        while (network->LoadRequests(sdk::AdKind::Rewarded) > seen) {
            ++seen;
            requests.push_back(engine::Time::unscaledTime());
        }
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            watch();
            return requests.size() >= 4;
        },
        60));
    // Each wait starts when the failure is told, a latency after the request.
    const double waits[] = {2, 4, 8};
    // The expected gaps between requests are 2.5, 4.5 and 8.5 s.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(requests[i + 1] - requests[i], waits[i] + 0.5, 0.05) << i;
    // Three failures have been told so far; the fourth request has only just gone out.
    EXPECT_EQ(RewardedAd::RetryAttempt(), 3);
    sdk::AdNetworkFaults full = empty;
    full.fillRate = 1.0;
    network->SetFaults(full);
    // The long limit leaves room for one more failed try and its wait.
    ASSERT_TRUE(RunUntil([&] { return network->IsAdReady(sdk::AdKind::Rewarded, Rewarded); }, 60));
    EXPECT_EQ(RewardedAd::RetryAttempt(), 0);
    // The next failure waits 2 s again: show and close the ad, the reload finds nothing.
    network->SetFaults(empty);
    AdsManager::ShowRewardedAd([] {}, AdsManager::AdPlacement::cars_merge);
    RunSeconds(12.5);
    ASSERT_TRUE(PressButton("Ad Close"));
    requests.clear();
    // Starts from the current total, so that only requests made after the close are timed.
    seen = network->LoadRequests(sdk::AdKind::Rewarded);
    ASSERT_TRUE(RunUntil([&] {
        watch();
        return requests.size() >= 1;
    }));
    const double reload = requests.back();
    ASSERT_TRUE(RunUntil([&] {
        watch();
        return requests.size() >= 2;
    }));
    // 2 s of waiting plus 0.5 s of latency. Had the series not started again, the gap would be
    // longer than the 8.5 s seen before.
    EXPECT_NEAR(requests.back() - reload, 2.5, 0.05);
}

// The start-up chain: the ad network, then the consent flow (its init step, the
// consent screen where the law asks for one), then the consent flag and "gdprAccept",
// then both ads loading and the other services, then the first level.
TEST_F(AdsFixture, TheStartUpChainRunsInOrderAndConsentDecidesTheAdsFlag) {
    enum class Start { Accepts, Declines, OutsideConsentRegion, DecidedBefore };
    struct Case {
        const char* name;
        Start start;
        bool screen;
        bool consent;
    };
    const Case cases[] = {
        {"accepts", Start::Accepts, true, true},
        {"declines", Start::Declines, true, false},
        {"outside a consent region", Start::OutsideConsentRegion, false, false},
        {"decided on an earlier run", Start::DecidedBefore, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.start == Start::DecidedBefore) {
            // The decision is made on a consent service before AdsManager gets it, as if kept from
            // an earlier run. The null network leaves AdsManager to make its own.
            auto consent = std::make_shared<sdk::ConsentManager>(
                [] { return engine::Time::unscaledTime(); }, std::nullopt);
            consent->Decide(true);
            AdsManager::UseServices(nullptr, consent);
        }
        AdsManager* ads = Boot([&](ServiceSettings& s) {
            s.consentFaults.consentRegion = c.start != Start::OutsideConsentRegion;
        });
        auto* network = AdsManager::Network();
        auto* consent = AdsManager::Consent();
        // Stage numbers in the order they must happen; -1 not yet.
        enum Stage { SdkUp, StatusIn, ScreenUp, Flag, AdsLoading, ServicesUp, LevelIn, Count };
        // Holds the first frame in which each stage was seen. Inside this scope the enumerator
        // Count hides the fixture's Count function.
        int frameOf[Count];
        std::fill(std::begin(frameOf), std::end(frameOf), -1);
        int frame = 0;
        auto mark = [&](Stage s, bool now) {
            if (now && frameOf[s] < 0) frameOf[s] = frame;
        };
        bool answered = false;
        ASSERT_TRUE(RunUntil([&] {
            // RunUntil calls this before each frame, so stages with the same number were reached
            // within the same frame.
            ++frame;
            mark(SdkUp, network->IsInitialized());
            mark(StatusIn, consent->IsReady());
            mark(ScreenUp, consent->ScreenShowing() != nullptr);
            // The flag means the consent flow is over, not that the player agreed: it becomes 1
            // after a decline too, and only HasUserConsent tells the two apart.
            mark(Flag, KeySave::GetInt(KeySave::gdprAccept) == 1);
            mark(AdsLoading, network->LoadRequests(sdk::AdKind::Rewarded) > 0 &&
                                 network->LoadRequests(sdk::AdKind::Interstitial) > 0);
            mark(ServicesUp, sdk::AttributionSdk::IsInitialized());
            mark(LevelIn, engine::Engine::Current().activeScene()->name() == "Level 1");
            if (consent->ScreenShowing() && !answered) {
                // Nothing of ads has started while the player reads.
                EXPECT_EQ(network->LoadRequests(sdk::AdKind::Rewarded), 0);
                EXPECT_EQ(KeySave::GetInt(KeySave::gdprAccept), 0);
                // Takes the result of the press, so a press that does not go through is tried
                // again on the next frame, and one that does is not repeated.
                answered =
                    PressButton(c.start == Start::Declines ? "Consent Decline" : "Consent Accept");
            }
            return frameOf[LevelIn] >= 0;
        }));
        EXPECT_EQ(frameOf[ScreenUp] >= 0, c.screen);
        // Neighbouring stages may fall into one frame, hence "not before" and not "later than".
        EXPECT_GE(frameOf[StatusIn], frameOf[SdkUp]);
        if (c.screen) EXPECT_GE(frameOf[ScreenUp], frameOf[StatusIn]);
        // Without a screen its entry stays -1, and the maximum falls back to the frame of the
        // status.
        EXPECT_GE(frameOf[Flag], std::max(frameOf[StatusIn], frameOf[ScreenUp]));
        // Flag, ad loads and the other services have to come in one frame; a gap between them
        // would mean that one of them waits for something else.
        EXPECT_EQ(frameOf[AdsLoading], frameOf[Flag]);
        EXPECT_EQ(frameOf[ServicesUp], frameOf[Flag]);
        EXPECT_GE(frameOf[LevelIn], frameOf[ServicesUp]);
        EXPECT_EQ(network->HasUserConsent(), c.consent);
        EXPECT_TRUE(ads->IsConsentFlowFinished());
        bool statusLogged = false;
        // Only the start of the line is compared, because its end depends on the status.
        for (const auto& line : engine::Log::Lines())
            statusLogged = statusLogged || line.text.rfind(
                                               "LocalConsent says hello: its status was received. "
                                               "Status: should collect ",
                                               0) == 0;
        EXPECT_TRUE(statusLogged);
    }
}

// Without a settings identifier the consent service is not started: one error line, and
// the flow (and with it the game) goes on.
TEST_F(AdsFixture, AnEmptyConsentSettingsIdEndsTheInitStepWithOneErrorAndTheGameGoesOn) {
    // Lines logged before the boot must not count towards the single error expected below.
    engine::Log::ClearLines();
    Boot([](ServiceSettings& s) { s.consentSettingsId = ""; });
    // Reaching the first level proves that the failed init step did not hold up the chain.
    ASSERT_TRUE(
        RunUntil([] { return engine::Engine::Current().activeScene()->name() == "Level 1"; }));
    EXPECT_EQ(AdsManager::Consent()->InitializeRequests(), 0);
    EXPECT_FALSE(AdsManager::Consent()->IsConfigured());
    int errors = 0;
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Error) ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(engine::Log::Contains(
        "LocalConsent: the settings identifier is not available in the consent settings.",
        engine::LogLevel::Error));
    EXPECT_TRUE(AdsManager::Instance()->IsConsentFlowFinished());
}

}  // namespace
}  // namespace ads_test

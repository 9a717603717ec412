// The settings, rating and consent screens of the game, from their shipped layouts,
// pressed the way a finger presses them.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/net/url_opener.h"
#include "engine/ui/canvas.h"
#include "game/core/key_save.h"
#include "game/ui/settings/cmp_button_ui.h"
#include "game/ui/settings/gdpr_panel.h"
#include "game/ui/settings/rate_us_panel.h"
#include "game/ui/settings/settings_panel.h"
#include "game/world/sound_manager.h"
#include "unit/game/services/ads_fixture.h"

namespace ads_test {
namespace {

// Every test starts with Screen(), presses controls by their layout names, and judges the result
// by stored keys, active flags, log lines and the analytics events kept in memory.
class SettingsScreens : public AdsFixture {
  protected:
    // The services up and the first level in, then the screen's layout on a canvas.
    engine::GameObject& Screen(const std::string& prefab, bool consentRegion = true) {
        // The three addresses differ, so a log line found by Opened() proves which link was
        // followed. The region flag is set during boot because the wait below already depends on
        // whether a consent screen comes up.
        Boot([consentRegion](ServiceSettings& s) {
            s.consentFaults.consentRegion = consentRegion;
            s.storeUrl = "https://stuntmerge.example/store";
            s.termsUrl = "https://stuntmerge.example/terms";
            s.privacyUrl = "https://stuntmerge.example/privacy";
        });
        // Set only by a press that succeeded: a failed press is tried again on the next poll, and
        // an accepted screen is not pressed twice. Where no consent screen appears it stays false
        // and the wait goes on without it.
        bool answered = false;
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void and
        // this one returns a reference. A timeout is therefore recorded and the setup still runs
        // on.
        EXPECT_TRUE(RunUntil([&] {
            if (!answered && AdsManager::Consent()->ScreenShowing())
                answered = PressButton("Consent Accept");
            return AdsManager::Instance()->IsFirstLevelRequested() &&
                   engine::Engine::Current().activeScene()->name() == "Level 1";
        }));
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* screen =
            engine::Instantiate(*engine::Resources::LoadPrefab(prefab), &canvas->transform());
        e->RunFrame();
        return *screen;
    }
    // A headless run logs the address instead of opening it. The log keeps earlier lines, so a
    // test that expects a link not to open must clear it first, as RatingRules does.
    static bool Opened(const std::string& url) {
        return engine::Log::Contains("Headless run: not opening " + url);
    }
    // Counts the events with exactly this star value, so a caller expecting 1 catches both a
    // missing and a doubled report. Recent events pile up until ClearRecent().
    static int RateReports(int stars) {
        int n = 0;
        for (const auto& ev : sdk::AnalyticsSdk::Recent())
            if (ev.name == "rate_us" && std::get<std::int64_t>(*ev.Find("rate_result")) == stars)
                ++n;
        return n;
    }
};

TEST_F(SettingsScreens, TheSoundSwitchStoresTheStateAndShowsTheCrossWhileOff) {
    engine::GameObject& screen = Screen("Prefabs/UI/Settings Panel");
    auto* panel = screen.GetComponent<SettingsPanel>();
    // Looked up in two steps so that a layout without the cross ends at the assertion below
    // instead of dereferencing null.
    engine::GameObject* cross =
        screen.transform().Find("Card/Sound Button/Sounds Cross")
            ? &screen.transform().Find("Card/Sound Button/Sounds Cross")->gameObject()
            : nullptr;
    ASSERT_NE(cross, nullptr);
    // The sound manager of a level, which the switch asks to apply the stored state.
    engine::AudioSystem::Install(engine::AudioConfig{});
    engine::GameObject::Create("Sound Manager")->AddComponent<SoundManager>();
    e->RunFrame();
    // Sound is stored as off and applied before the panel opens. The volume thus starts at 0, and
    // the 1 expected later can only come from the press.
    KeySave::SetInt(KeySave::sounds, 0);
    SoundManager::Instance()->ChangeSoundsState();
    ASSERT_EQ(engine::AudioListener::volume(), 0.0f);
    panel->Open();
    EXPECT_FALSE(panel->SoundsEnabled());
    EXPECT_TRUE(cross->activeSelf());
    ASSERT_TRUE(PressButton("Sound Button"));
    EXPECT_EQ(KeySave::GetInt(KeySave::sounds), 1);
    // No frame runs between the press and this check, so the volume has to change within the press
    // itself and not fade in.
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f) << "full volume at once";
    EXPECT_FALSE(cross->activeSelf());
    // The second press proves a real toggle: the stored value goes 0, 1, 0, with the volume
    // following it and the cross showing the opposite.
    ASSERT_TRUE(PressButton("Sound Button"));
    EXPECT_EQ(KeySave::GetInt(KeySave::sounds), 0);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(cross->activeSelf());
    ASSERT_TRUE(PressButton("Settings Close"));
    EXPECT_FALSE(screen.activeSelf());
}

TEST_F(SettingsScreens, RatingRules) {
    struct Case {
        std::vector<int> stars;  // the stars pressed, in order
        bool rate;               // the rate button, else the way out
        // The star value expected in the analytics event; 0 stands for leaving without a rating.
        int reported;
        bool storeOpened;
    };
    // The last star pressed decides: {2, 5} reports 5 and opens the store, while {5, 1} reports 1
    // and does not. Four stars are not enough for the store. {3} followed by the way out reports
    // 0, so a chosen star counts only through the rate button.
    const Case cases[] = {
        {{4}, true, 4, false},    {{5}, true, 5, true},  {{2, 5}, true, 5, true},
        {{5, 1}, true, 1, false}, {{}, false, 0, false}, {{3}, false, 0, false},
    };
    engine::GameObject& screen = Screen("Prefabs/UI/Settings Panel");
    auto* rate = screen.GetComponentInChildren<RateUsPanel>(true);
    ASSERT_NE(rate, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stars.size() << " presses, rated " << c.rate);
        // All cases share one screen, one log and one event list. Without clearing both, the store
        // line from the {5} case would make the later {5, 1} case look as if it had opened the
        // store.
        engine::Log::ClearLines();
        sdk::AnalyticsSdk::ClearRecent();
        screen.GetComponent<SettingsPanel>()->Open();
        ASSERT_TRUE(PressButton("Rate Us Button"));
        ASSERT_TRUE(rate->gameObject().activeSelf());
        // Each opening starts without a star, and the rate button asleep.
        EXPECT_EQ(rate->Rating(), 0);
        EXPECT_FALSE(PressButton("Rate Button"));
        for (int star : c.stars) ASSERT_TRUE(PressButton("Star " + std::to_string(star)));
        // back() on an empty vector is undefined, so the case without stars skips this block.
        if (!c.stars.empty()) {
            EXPECT_EQ(rate->Rating(), c.stars.back());
            int shown = 0;
            // Star objects are numbered from 1. Lowering the rating must also empty stars: after
            // {5, 1} just one may still be filled.
            for (int i = 1; i <= 5; ++i)
                if (rate->transform()
                        .Find("Card/Star " + std::to_string(i) + "/Filled")
                        ->gameObject()
                        .activeSelf())
                    ++shown;
            EXPECT_EQ(shown, c.stars.back());
        }
        ASSERT_TRUE(PressButton(c.rate ? "Rate Button" : "Rate Later"));
        EXPECT_FALSE(rate->gameObject().activeSelf());
        EXPECT_EQ(RateReports(c.reported), 1);
        EXPECT_EQ(Opened("https://stuntmerge.example/store"), c.storeOpened);
    }
}

// Consent starts as given, because Screen() has already accepted the boot screen. The test then
// withdraws it through one button and checks through the other that merely closing the screen
// changes nothing.
TEST_F(SettingsScreens, ThePrivacyAndConsentSettingsOpenTheConsentServicesScreen) {
    engine::GameObject& screen = Screen("Prefabs/UI/Settings Panel");
    screen.GetComponent<SettingsPanel>()->Open();
    e->RunFrame();
    auto* cmp = screen.GetComponentInChildren<CMPButtonUi>(true);
    ASSERT_NE(cmp, nullptr);
    EXPECT_TRUE(cmp->gameObject().activeSelf()) << "the law asks for it here";
    sdk::ConsentManager* consent = AdsManager::Consent();
    EXPECT_TRUE(consent->HasGdprConsent());
    ASSERT_TRUE(PressButton("Consent Settings Button"));
    EXPECT_TRUE(cmp->IsWaiting());
    ASSERT_NE(consent->ScreenShowing(), nullptr);
    // The toggle alone is not the result under test; Save stores it, and the frame after it lets
    // the button learn that the screen has closed before its waiting flag is read.
    ASSERT_TRUE(PressButton("Consent Toggle"));
    ASSERT_TRUE(PressButton("Consent Save"));
    e->RunFrame();
    EXPECT_FALSE(cmp->IsWaiting());
    EXPECT_FALSE(consent->HasGdprConsent()) << "the new choice is kept";
    ASSERT_TRUE(PressButton("Privacy Button"));
    ASSERT_NE(consent->ScreenShowing(), nullptr);
    ASSERT_TRUE(PressButton("Consent Terms"));
    EXPECT_TRUE(Opened("https://stuntmerge.example/terms"));
    ASSERT_TRUE(PressButton("Consent Close"));
    e->RunFrame();
    EXPECT_EQ(consent->ScreenShowing(), nullptr);
    EXPECT_FALSE(consent->HasGdprConsent()) << "closing keeps the choice";
}

TEST_F(SettingsScreens, AFailingConsentSettingsScreenOnlyEndsTheWait) {
    engine::GameObject& screen = Screen("Prefabs/UI/Settings Panel");
    screen.GetComponent<SettingsPanel>()->Open();
    e->RunFrame();
    // The faults are read, changed and written back whole, so the consent region set at boot
    // survives. The failure is switched on only now because Screen() needs a working consent
    // screen to get through boot.
    sdk::ConsentFaults faults = AdsManager::Consent()->Faults();
    faults.screenFailure = true;
    AdsManager::Consent()->SetFaults(faults);
    auto* cmp = screen.GetComponentInChildren<CMPButtonUi>(true);
    // The press itself still succeeds. The failure shows only afterwards, as a wait that has ended
    // with no screen up.
    ASSERT_TRUE(PressButton("Consent Settings Button"));
    e->RunFrames(2);
    EXPECT_FALSE(cmp->IsWaiting());
    EXPECT_EQ(AdsManager::Consent()->ScreenShowing(), nullptr);
}

TEST_F(SettingsScreens, TheConsentSettingsButtonIsHiddenWhereTheLawAsksForNone) {
    engine::GameObject& screen = Screen("Prefabs/UI/Settings Panel", false);
    screen.GetComponent<SettingsPanel>()->Open();
    e->RunFrame();
    // The true argument includes inactive objects; without it the search would miss the very
    // button that is expected to be hidden.
    auto* cmp = screen.GetComponentInChildren<CMPButtonUi>(true);
    ASSERT_NE(cmp, nullptr);
    EXPECT_FALSE(cmp->gameObject().activeSelf());
}

TEST_F(SettingsScreens, TheGameConsentScreenOpensItsLinksAndClosesSilentlyOnAccept) {
    engine::GameObject& screen = Screen("Prefabs/UI/GDPR Panel");
    auto* gdpr = screen.GetComponent<GDPRPanel>();
    int accepted = 0;
    // Counts calls rather than setting a flag, so the check for 1 at the end also catches a second
    // notification. The counter is a local captured by reference, so the event must not be raised
    // after the test body ends.
    gdpr->OnAccept.Add([&accepted] { ++accepted; });
    ASSERT_TRUE(PressButton("Terms Button"));
    EXPECT_TRUE(Opened("https://stuntmerge.example/terms"));
    ASSERT_TRUE(PressButton("Privacy Button"));
    EXPECT_TRUE(Opened("https://stuntmerge.example/privacy"));
    ASSERT_TRUE(PressButton("Accept Button"));  // no sound manager in this scene
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_EQ(accepted, 1);
}

}  // namespace
}  // namespace ads_test

// The pieces beside the screen flow: the open and close behaviour of animated screens,
// and the coin labels that follow the saved balance.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/components/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/screen_animator.h"
#include "engine/ui/text.h"
#include "game/core/key_save.h"
#include "game/ui/animated_ui_panel.h"
#include "game/ui/coins_info.h"
#include "support/headless_game.h"

namespace {

// Drives animated panels and coin labels under a bare canvas on an engine with a null display.
// Screens are built by a helper that also records their canvas group and animator, so a test can
// open or close the panel and then read whether it is active, which state it plays and whether it
// takes presses. Time passes only when a test runs frames, counted on the unscaled clock so that a
// paused game still advances. Coin tests reuse the canvas and change the saved balance, checking
// the label's text and the number of listeners on the change event.
class UiPieces : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Prefs::Close();
        test_support::InstallNullDisplay();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        // The time scale is set through a static call, so a test that paused the game would
        // otherwise leave it at 0 for the next one.
        engine::Time::SetTimeScale(1.0f);
        engine::Prefs::Close();
    }
    // The active flag is applied before the caller adds components, so with false they are added
    // to an object that is already inactive.
    GameObject* Child(const char* name, bool active = true) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&canvas->transform(), false);
        o->SetActive(active);
        return o;
    }
    // A screen as the designers build one: a canvas group that starts locked, an
    // animator with the built-in states, and the panel.
    AnimatedUIPanel* Screen(bool active) {
        // Each call overwrites group and animator, so they describe the latest screen only.
        GameObject* o = Child("Screen", active);
        group = o->AddComponent<engine::CanvasGroup>();
        group->interactable = false;
        animator = o->AddComponent<engine::ScreenAnimator>();
        return o->AddComponent<AnimatedUIPanel>();
    }
    // Steps whole frames until the unscaled clock reaches the end, so it may overshoot by part of
    // a frame. The 1e-9 margin keeps rounding in the summed frame times from adding one more
    // frame.
    void RunRealSeconds(double seconds) {
        const double end = e.time().unscaledTime + seconds;
        while (e.time().unscaledTime < end - 1e-9) e.RunFrame();
    }

    // As a member, the engine exists before SetUp creates the canvas and outlives TearDown.
    engine::Engine e;
    GameObject* canvas = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::ScreenAnimator* animator = nullptr;
};

TEST_F(UiPieces, AScreenOpensAfterItsDelayOnRealTimeAndTakesPressesOnlyOnceItHasComeIn) {
    struct Case {
        int animNum;  // 0: the default state
        const char* state;
    };
    // Case 0 uses the overload without a state number, which must end in the same state as number
    // 1 would name, Open1.
    for (const Case c : {Case{0, "Open1"}, Case{2, "Open2"}, Case{3, "Open3"}}) {
        SCOPED_TRACE(c.state);
        AnimatedUIPanel* panel = Screen(false);
        engine::Time::SetTimeScale(0.0f);  // the game is paused: screens still come in
        if (c.animNum == 0)
            panel->Open(0.5f);
        else
            panel->Open(c.animNum, 0.5f);
        // The checks bracket the 0.5 s delay: at 0.45 s the screen is still hidden, at about 0.55
        // s it is active but locked, and at about 1.05 s it takes presses.
        RunRealSeconds(0.45);
        EXPECT_FALSE(panel->gameObject().activeSelf());
        RunRealSeconds(0.1);
        EXPECT_TRUE(panel->gameObject().activeSelf());
        EXPECT_EQ(animator->currentState(), c.state);
        EXPECT_FALSE(group->interactable);  // still coming in
        RunRealSeconds(0.5);
        EXPECT_TRUE(group->interactable);

        panel->Close();
        EXPECT_FALSE(group->interactable);  // at once
        EXPECT_EQ(animator->currentState(), "Close");
        EXPECT_TRUE(panel->gameObject().activeSelf());
        RunRealSeconds(0.3);
        EXPECT_FALSE(panel->gameObject().activeSelf());
        // Each case builds its own screen, so the old one is destroyed and a frame run before the
        // next begins.
        engine::Destroy(&panel->gameObject());
        e.RunFrame();
    }
}

TEST_F(UiPieces, AScreenClosedWhileComingInNeverBecomesPressable) {
    AnimatedUIPanel* panel = Screen(false);
    panel->Open(2, 0.0f);
    e.RunFrames(3);
    ASSERT_TRUE(panel->gameObject().activeSelf());
    panel->Close();  // the opening never reaches its end
    // Long enough for an unlock left over from the interrupted opening to show itself, as well as
    // for the closing to end.
    RunRealSeconds(0.5);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(UiPieces, AScreenWithoutAnAnimatorOpensAndClosesAtOnce) {
    GameObject* o = Child("Plain", false);
    auto* plainGroup = o->AddComponent<engine::CanvasGroup>();
    plainGroup->interactable = false;
    auto* panel = o->AddComponent<AnimatedUIPanel>();
    panel->Open(1, 0.0f);
    e.RunFrame();
    EXPECT_TRUE(o->activeSelf());
    EXPECT_TRUE(plainGroup->interactable);
    // No frame runs before the next check: with no closing animation to wait for, the object must
    // be inactive when Close returns.
    panel->Close();
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(UiPieces, AScreenDestroyedBeforeItsDelayEndsIsLeftAlone) {
    AnimatedUIPanel* panel = Screen(false);
    panel->Open(2, 0.2f);
    engine::Destroy(&panel->gameObject());
    // Twice the 0.2 s delay, so the pending opening comes due after its panel is gone.
    RunRealSeconds(0.4);  // the delayed opening finds nothing to open
    EXPECT_EQ(e.FindObjectOfType<AnimatedUIPanel>(true), nullptr);
}

class CoinLabel : public UiPieces {
  protected:
    engine::Text* MakeLabel(bool active = true) {
        GameObject* o = Child("Coins", active);
        auto* text = o->AddComponent<engine::Text>();
        o->AddComponent<CoinsInfo>();
        return text;
    }
};

TEST_F(CoinLabel, ShowsTheBalanceFromItsFirstFrameAndEveryChange) {
    KeySave::SetCoins(120);
    engine::Text* label = MakeLabel();
    e.RunFrame();
    EXPECT_EQ(label->text(), "120");
    KeySave::SetCoins(1250);
    // No frame has run since the balance changed, so the label must be updated within SetCoins
    // itself.
    EXPECT_EQ(label->text(), "1250");
    KeySave::SetCoins(-5);  // a balance is shown as it is stored
    EXPECT_EQ(label->text(), "-5");
}

TEST_F(CoinLabel, AHiddenLabelCatchesUpWhenShownAndNeverListensTwice) {
    KeySave::SetCoins(10);
    engine::Text* label = MakeLabel();
    e.RunFrame();
    // Taken while the label is listening, so the checks below are relative: one less when hidden
    // or destroyed, the same when shown.
    const std::size_t listeners = KeySave::OnChangeCoins.Count();
    label->gameObject().SetActive(false);
    EXPECT_EQ(KeySave::OnChangeCoins.Count(), listeners - 1);
    KeySave::SetCoins(75);
    EXPECT_EQ(label->text(), "10");  // hidden: not following
    label->gameObject().SetActive(true);
    EXPECT_EQ(label->text(), "75");
    // A listener left behind or added twice per cycle would raise the count, by 3 after these
    // three rounds.
    for (int i = 0; i < 3; ++i) {
        label->gameObject().SetActive(false);
        label->gameObject().SetActive(true);
    }
    EXPECT_EQ(KeySave::OnChangeCoins.Count(), listeners);
    engine::Destroy(&label->gameObject());
    e.RunFrame();
    EXPECT_EQ(KeySave::OnChangeCoins.Count(), listeners - 1);
}

TEST_F(CoinLabel, ALabelShownForTheFirstTimeLateShowsTheBalanceOfThatMoment) {
    KeySave::SetCoins(3);
    engine::Text* label = MakeLabel(false);
    // The balance moves from 3 to 44 while the label has never been shown, so a value read at
    // creation would be stale.
    e.RunFrame();
    KeySave::SetCoins(44);
    label->gameObject().SetActive(true);
    e.RunFrame();
    EXPECT_EQ(label->text(), "44");
    KeySave::SetCoins(45);
    EXPECT_EQ(label->text(), "45");
}

}  // namespace

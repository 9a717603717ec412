// Screen states and their end events; the fade cover on real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/fade_cover.h"
#include "engine/ui/screen_animator.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// A screen with a group and an animator, inactive until a test enables it. The events are wired as
// a real screen would use them: the end of an open makes the group interactable, and the end of a
// close deactivates the object.
class Screens : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        screen = Panel("Win", canvas, {0, 100}, {800, 600});
        // Switched off before the animator is added, so the default open starts when a test
        // activates the screen and not during setup.
        screen->SetActive(false);
        group = screen->AddComponent<CanvasGroup>();
        animator = screen->AddComponent<ScreenAnimator>();
        // Records the name of each state that runs to its end. A state that is replaced midway
        // must leave no entry.
        animator->onStateEnd.Add([this](std::string_view s) { ended.emplace_back(s); });
        animator->onOpenEnd.Add([this] { group->interactable = true; });
        animator->onCloseEnd.Add([this] { screen->SetActive(false); });
    }
    // Runs frames until `seconds` of real time have passed.
    void RunFor(float seconds) {
        // Counts 60 frames to a second and rounds to the nearest: 0.25 s gives 15.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        engine->RunFrames(frames);
    }
    // Reads the length from the built-in clips, so retiming a clip does not break the tests. An
    // unknown name gives -1.
    float Duration(const char* state) {
        for (const ScreenClip& c : ScreenAnimator::DefaultClips())
            if (c.name == state) return c.duration;
        return -1;
    }
    GameObject* canvas = nullptr;
    GameObject* screen = nullptr;
    CanvasGroup* group = nullptr;
    ScreenAnimator* animator = nullptr;
    std::vector<std::string> ended;
};

TEST_F(Screens, EnablingPlaysTheDefaultOpenAndReportsItsEnd) {
    screen->SetActive(true);
    EXPECT_EQ(animator->currentState(), "Open1");
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);  // starts from its first frame at once
    EXPECT_FLOAT_EQ(screen->transform().localScale().x, 0.85f);
    engine->RunFrames(3);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    // Three frames have already run, so they are taken off to land at 70% of the clip. There the
    // scale is past 1 while the alpha is already full.
    RunFor(Duration("Open1") * 0.7f - 3.0f / 60.0f);
    EXPECT_TRUE(animator->isPlaying());
    // Out-back grows past full size before it settles; the alpha never passes 1.
    EXPECT_GT(screen->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(ended.empty());
    // The remaining 30% and three frames more, to be surely past the end.
    RunFor(Duration("Open1") * 0.3f + 0.05f);
    EXPECT_EQ(ended, std::vector<std::string>{"Open1"});
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(screen->transform().localScale().x, 1.0f);
}

TEST_F(Screens, OpenWithANumberReplacesTheDefaultWhichNeverEnds) {
    // Cleared first, so that finding it true at the end proves onOpenEnd was called.
    group->interactable = false;
    screen->SetActive(true);
    // No frame runs between enabling and this call. Open1 is dropped before its end, so ended
    // holds Open2 alone.
    animator->PlayOpen(2);
    EXPECT_EQ(animator->currentState(), "Open2");
    // Open2 slides up from 300 units below where the screen was designed.
    EXPECT_NEAR(RectTransform::Of(*screen).anchoredPosition().y, 100.0f - 300.0f, 1e-3f);
    RunFor(Duration("Open2") + 0.05f);
    EXPECT_EQ(ended, std::vector<std::string>{"Open2"});
    EXPECT_NEAR(RectTransform::Of(*screen).anchoredPosition().y, 100.0f, 1e-3f);
    EXPECT_TRUE(group->interactable);
}

TEST_F(Screens, CloseEndsByDeactivatingThroughItsEvent) {
    screen->SetActive(true);
    // Long enough for Open1 to finish. If it were cut off by the close, the list checked below
    // would lack it.
    RunFor(0.5f);
    group->interactable = false;  // as a screen does when asked to close
    animator->SetTrigger("Close");
    RunFor(Duration("Close") * 0.5f);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_LT(group->alpha, 1.0f);
    // Reaching the end calls onCloseEnd, which deactivates the screen. The alpha stays at the
    // clip's last value, 0.
    RunFor(Duration("Close") * 0.5f + 0.05f);
    EXPECT_EQ(ended, (std::vector<std::string>{"Open1", "Close"}));
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(Screens, StatesRunOnRealTimeWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    screen->SetActive(true);
    animator->PlayOpen(3);
    RunFor(Duration("Open3") + 0.05f);
    EXPECT_EQ(ended, std::vector<std::string>{"Open3"});
}

TEST_F(Screens, UnknownStateWarnsAndChangesNothing) {
    screen->SetActive(true);
    RunFor(0.5f);
    // Drops earlier lines, so the warning found below comes from this trigger.
    Log::ClearLines();
    animator->SetTrigger("Open7");
    EXPECT_TRUE(Log::Contains("ScreenAnimator on \"Win\": no state \"Open7\".", LogLevel::Warning));
    // The finished state keeps its name. The bad trigger neither clears it nor starts it again.
    EXPECT_EQ(animator->currentState(), "Open1");
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(Screens, ClipsFromTheSceneFileReplaceTheBuiltInOnes) {
    // Linear over 0.5 s, so halfway the alpha is (0.2 + 0.8) / 2 = 0.5 and the scale (1 + 2) / 2 =
    // 1.5. One frame moves them by 0.02 and about 0.033, which the tolerances just allow.
    animator->clips = {{"Open1", 0.5f, {0.2f, 0.8f}, {1, 2}, {0, 0}, {0, 0}, Ease::Linear}};
    screen->SetActive(true);
    RunFor(0.25f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
    EXPECT_NEAR(screen->transform().localScale().x, 1.5f, 0.04f);
    // The assigned list is used instead of the built-in clips, not merged with them.
    EXPECT_FALSE(animator->HasState("Close"));
}

// The cover's canvas has order 100 and lies over the button's canvas of order 0. The button is
// centred on the tapped point, so the click count tells whether the cover let the tap through.
class Fades : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* canvas = MakeCanvas("Cover Canvas", 100);
        GameObject* below = MakeCanvas("Game", 0);
        GameObject* o = Panel("Start", below, {0, 0}, {400, 200});
        button = o->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        GameObject* c = Element("Fading", canvas, {});
        cover = c->AddComponent<FadeCover>();
        Time::SetTimeScale(0.0f);  // the game is paused: fades still run
    }
    FadeCover* cover = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(Fades, FadeInCoversOverRealTimeAndBlocksFromTheStart) {
    cover->FadeIn(0.5f);
    EXPECT_FLOAT_EQ(cover->alpha(), 0.0f);
    EXPECT_TRUE(cover->blocksTouches());
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);                       // a clear cover that is fading in already blocks
    engine->RunFrames(14);                      // 15 frames = 0.25 s with the tap's
    // Out-quad is 1 - (1 - t)^2, so t = 0.5 gives 0.75.
    EXPECT_NEAR(cover->alpha(), 0.75f, 0.02f);  // out-quad at half time
    engine->RunFrames(15);
    EXPECT_FLOAT_EQ(cover->alpha(), 1.0f);
    EXPECT_EQ(RectTransform::Of(cover->gameObject()).ScreenRect().width, 540.0f);
}

TEST_F(Fades, FadeOutLetsTouchesThroughAtOnceAndANewFadeReplacesTheOld) {
    // A zero duration takes effect inside the call, with no frame run.
    cover->FadeIn(0.0f);
    EXPECT_FLOAT_EQ(cover->alpha(), 1.0f);
    cover->FadeOut(0.5f);
    EXPECT_FLOAT_EQ(cover->alpha(), 1.0f);
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    engine->RunFrames(10);
    // About 11 frames into the fade out. The 30 frames that follow are 0.5 s, past both this
    // fade's 0.3 s and the old fade's planned end, so a leftover fade out would show.
    cover->FadeIn(0.3f);  // replaces the fade out: no jump back to clear later
    engine->RunFrames(30);
    EXPECT_FLOAT_EQ(cover->alpha(), 1.0f);
    EXPECT_TRUE(cover->blocksTouches());
}

}  // namespace
}  // namespace engine::test

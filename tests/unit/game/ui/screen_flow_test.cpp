// The moves between the screens of a level on the shipped level canvas: the menu and
// its label, the start by button, key or stick, the win screen's form, the lose screen,
// leaving a won level with the interstitial rule, the fades and the pause.
#include <glm/vec2.hpp>

#include "engine/ui/fade_cover.h"
#include "game/car/joystick.h"
#include "screen_flow_fixture.h"

namespace flow_test {
namespace {

using engine::Key;

TEST(LevelLabel, SaysLevelAndTheShownNumber) {
    EXPECT_EQ(UIController::LevelLabel(1), "关卡 1");
    EXPECT_EQ(UIController::LevelLabel(2), "关卡 2");
    EXPECT_EQ(UIController::LevelLabel(120), "关卡 120");
}

TEST(WinForm, ByLevelsWonTheSwitchAndTheRewardCar) {
    using F = UIController::WinForm;
    struct Case {
        int levelsWon;  // the saved level when the win is shown: shown level - 1
        bool x3OddLevelsOn;
        bool rewardCar;
        F expected;
    };
    const Case cases[] = {
        // Switch on: odd shown levels (even saved values) get the bonus, whatever else.
        {0, true, false, F::bonus},
        {1, true, false, F::plain},
        {2, true, true, F::bonus},
        {3, true, false, F::plain},
        {4, true, false, F::bonus},
        // Switch off: every fourth level from the fourth on, unless a car is on offer.
        {0, false, false, F::plain},
        {1, false, false, F::plain},
        {2, false, false, F::plain},
        {3, false, false, F::plain},
        {4, false, false, F::bonus},
        {5, false, false, F::plain},
        {6, false, false, F::plain},
        {7, false, false, F::plain},
        {8, false, false, F::bonus},
        {12, false, false, F::bonus},
        {8, false, true, F::plain},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIController::WinFormFor(c.levelsWon, c.x3OddLevelsOn, c.rewardCar), c.expected)
            << "levels won " << c.levelsWon << " switch " << c.x3OddLevelsOn << " car "
            << c.rewardCar;
}

TEST(InterstitialRule, EverySecondLevelUpToTwentyThenEveryLevelWithTheGap) {
    struct Case {
        int levelsWon;  // counted already: the shown number of the level just won
        std::optional<bool> expected;
    };
    const Case cases[] = {{1, std::nullopt}, {2, false},         {3, std::nullopt},
                          {4, false},        {19, std::nullopt}, {20, false},
                          {21, true},        {22, true},         {23, true}};
    for (const Case& c : cases)
        EXPECT_EQ(UIController::InterstitialDelayCheckFor(c.levelsWon), c.expected) << c.levelsWon;
}

class ScreenFlow : public ScreenFlowFixture {};

TEST_F(ScreenFlow, TheFirstLevelOpensOnTheMenuWithItsLabelAndTheCoverFadesAway) {
    KeySave::SetCoins(37);
    BuildLevel(0);
    EXPECT_EQ(Find<engine::Text>("Menu/Level Text")->text(), "关卡 1");
    EXPECT_TRUE(Shown("Menu"));
    EXPECT_TRUE(Shown("Joystick"));
    EXPECT_TRUE(Shown("Tutorial Hand"));
    for (const char* hidden :
         {"Game Panel", "WinPanel", "WinPanelReward", "Lose Panel", "Pause Panel"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_EQ(Find<engine::Text>("Menu/Coins/Coins Text")->text(), "37");

    // The cover lets touches through at once and clears over half a second of real time.
    auto* cover = Find<engine::FadeCover>("Fade");
    EXPECT_FALSE(cover->blocksTouches());
    EXPECT_GT(cover->alpha(), 0.5f);
    RunRealSeconds(0.25);
    EXPECT_GT(cover->alpha(), 0.0f);
    EXPECT_LT(cover->alpha(), 0.5f);
    RunRealSeconds(0.3);
    EXPECT_FLOAT_EQ(cover->alpha(), 0.0f);
    // The menu takes presses once it has come in.
    EXPECT_TRUE(Interactable("Menu"));
}

TEST_F(ScreenFlow, TheLabelOfALaterLevelShowsItsNumber) {
    BuildLevel(6);
    EXPECT_EQ(Find<engine::Text>("Menu/Level Text")->text(), "关卡 7");
}

TEST_F(ScreenFlow, EnterStartsTheRaceOnceAndTheScreensMoveOnRealTime) {
    BuildLevel(0);
    int starts = 0;
    Game::OnStartGameAction.Add([&] { ++starts; }, this);
    PressKey(Key::Enter);  // the menu is still coming in: it takes no press yet
    EXPECT_EQ(starts, 0);
    RunRealSeconds(0.4);
    engine::Time::SetTimeScale(0.0f);  // everything below runs on real time
    PressKey(Key::Enter);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::levelStarted), 1);
    EXPECT_FALSE(Interactable("Menu"));  // closing: no second press
    EXPECT_EQ(State("Menu"), "Close");

    RunRealSeconds(0.1);  // 0.2 s after the press the race screen comes in
    EXPECT_FALSE(Shown("Game Panel"));
    RunRealSeconds(0.2);
    EXPECT_TRUE(Shown("Game Panel"));
    EXPECT_EQ(State("Game Panel"), "Open1");
    EXPECT_FALSE(Shown("Menu"));  // its closing animation has ended

    // The steering hint stays for 1.5 s, then fades out over 0.5 s.
    auto* hand = Find<engine::CanvasGroup>("Tutorial Hand");
    RunRealSeconds(1.0);  // about 1.35 s after the press
    EXPECT_FLOAT_EQ(hand->alpha, 1.0f);
    RunRealSeconds(0.4);  // 1.75 s
    EXPECT_GT(hand->alpha, 0.0f);
    EXPECT_LT(hand->alpha, 1.0f);
    RunRealSeconds(0.4);  // 2.15 s
    EXPECT_FLOAT_EQ(hand->alpha, 0.0f);

    // Touching the stick now only steers.
    ui->OnStart_BtnClick();
    EXPECT_EQ(starts, 1);
    Game::OnStartGameAction.RemoveOwner(this);
}

TEST_F(ScreenFlow, TheFirstTouchOnTheStickStartsTheRaceAndTheStickSteers) {
    BuildLevel(0);
    int starts = 0;
    Game::OnStartGameAction.Add([&] { ++starts; }, this);
    const glm::vec2 finger(100.0f, 700.0f);  // away from the start button
    engine::Input::InjectPointerDown(0, finger);
    e->RunFrame();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(State("Menu"), "Close");
    EXPECT_TRUE(GameCore::Joystick::Touched());
    EXPECT_TRUE(Shown("Joystick/Stick Base"));  // drawn where the finger went down

    // A quarter of the screen's width to the right is full deflection.
    engine::Input::InjectPointerMove(0, finger + glm::vec2(540.0f / 8.0f, 0.0f));
    e->RunFrame();
    EXPECT_NEAR(GameCore::Joystick::AxisX(), 0.5f, 1e-4f);
    engine::Input::InjectPointerUp(0, finger + glm::vec2(540.0f / 8.0f, 0.0f));
    e->RunFrame();
    EXPECT_FALSE(GameCore::Joystick::Touched());
    EXPECT_FLOAT_EQ(GameCore::Joystick::AxisX(), 0.0f);
    EXPECT_FALSE(Shown("Joystick/Stick Base"));

    // The second touch steers only.
    engine::Input::InjectPointerDown(0, finger);
    engine::Input::InjectPointerUp(0, finger);
    e->RunFrame();
    EXPECT_EQ(starts, 1);
    Game::OnStartGameAction.RemoveOwner(this);
}

TEST_F(ScreenFlow, TheStartButtonTakesItsOwnPressAndTheStickStaysUntouched) {
    BuildLevel(0);
    RunRealSeconds(0.4);
    engine::Input::InjectPointerDown(0, {270.0f, 380.0f});  // the start button's centre
    e->RunFrame();
    EXPECT_FALSE(GameCore::Joystick::Touched());
    engine::Input::InjectPointerUp(0, {270.0f, 380.0f});
    e->RunFrame();
    EXPECT_EQ(KeySave::GetInt(KeySave::levelStarted), 1);
    EXPECT_EQ(State("Menu"), "Close");
}

// The form of the win screen on the canvas, with the remote switch at its default (off).
TEST_F(ScreenFlow, TheWinScreenOpensInItsFormOneSecondAfterTheWin) {
    struct Case {
        int savedLevel;
        const char* opens;
        const char* stays;
        const char* state;
    };
    const Case cases[] = {
        {0, "WinPanel", "WinPanelReward", "Open2"},
        {3, "WinPanel", "WinPanelReward", "Open2"},
        {4, "WinPanelReward", "WinPanel", "Open3"},  // shown level 5
        {5, "WinPanel", "WinPanelReward", "Open2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedLevel);
        BuildLevel(c.savedLevel);
        ui->OnStart_BtnClick();
        RunRealSeconds(0.6);
        ASSERT_TRUE(Shown("Game Panel"));
        engine::Time::SetTimeScale(0.0f);
        ui->ShowWinPanel();
        EXPECT_TRUE(ui->IsWinPanelShown());
        EXPECT_EQ(State("Game Panel"), "Close");
        RunRealSeconds(0.9);
        EXPECT_FALSE(Shown(c.opens));
        RunRealSeconds(0.15);
        EXPECT_TRUE(Shown(c.opens));
        EXPECT_EQ(State(c.opens), c.state);
        EXPECT_FALSE(Shown(c.stays));
        EXPECT_FALSE(Shown("Game Panel"));
        engine::Time::SetTimeScale(1.0f);
    }
}

// Leaving a won level: the saved level already counts the win.
TEST_F(ScreenFlow, ContinuingFadesOutLoadsTheNextLevelAndAsksForTheInterstitialByTheRule) {
    struct Case {
        int levelsWon;
        const char* nextScene;
        int withoutGap;
        int withGap;
    };
    const Case cases[] = {
        {2, "Level 3", 1, 0},
        {3, "Level 4", 0, 0},
        {21, "Level 22", 0, 1},
        {22, "Level 23", 0, 1},
    };
    const std::string withoutGap = "AdsManager: interstitial asked for, delay check off";
    const std::string withGap = "AdsManager: interstitial asked for, delay check on";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelsWon);
        engine::Log::ClearLines();
        BuildLevel(c.levelsWon - 1);
        ui->ShowWinPanel();
        KeySave::SetInt(KeySave::level, c.levelsWon);  // the race controller counts the win
        RunRealSeconds(1.5);
        engine::Time::SetTimeScale(0.0f);
        const std::string playing = ActiveScene();
        auto* cover = Find<engine::FadeCover>("Fade");
        ui->OnWin_BtnClick();
        ui->OnWin_BtnClick();  // pressed twice: the level is left once
        EXPECT_TRUE(cover->blocksTouches());
        RunRealSeconds(0.25);
        EXPECT_GT(cover->alpha(), 0.0f);
        EXPECT_LT(cover->alpha(), 1.0f);
        RunRealSeconds(0.5);  // 0.75 s: still here
        EXPECT_EQ(ActiveScene(), playing);
        EXPECT_FLOAT_EQ(cover->alpha(), 1.0f);
        RunRealSeconds(0.1);
        EXPECT_EQ(ActiveScene(), c.nextScene);
        EXPECT_EQ(LogCount(withoutGap), c.withoutGap);
        EXPECT_EQ(LogCount(withGap), c.withGap);
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(ScreenFlow, TheLoseScreenOpensAtOnceAndItsButtonReplaysTheLevel) {
    BuildLevel(2);
    ui->OnStart_BtnClick();
    RunRealSeconds(0.6);
    engine::Time::SetTimeScale(0.0f);
    ui->ShowLosePanel();
    EXPECT_EQ(State("Game Panel"), "Close");
    e->RunFrame();
    EXPECT_TRUE(Shown("Lose Panel"));
    EXPECT_EQ(State("Lose Panel"), "Open1");
    EXPECT_FALSE(Interactable("Lose Panel"));
    RunRealSeconds(0.4);
    EXPECT_TRUE(Interactable("Lose Panel"));

    PressKey(Key::Enter);  // "try again"
    EXPECT_TRUE(Find<engine::FadeCover>("Fade")->blocksTouches());
    const Game* playing = Game::Instance();
    ASSERT_NE(playing, nullptr);
    RunRealSeconds(0.7);
    EXPECT_EQ(Game::Instance(), playing);
    RunRealSeconds(0.15);
    // The level's own scene again (the test's copy of it is empty: no race in it).
    EXPECT_EQ(ActiveScene(), "Level 3");
    EXPECT_EQ(Game::Instance(), nullptr);
}

TEST_F(ScreenFlow, ACoveredScreenLetsNoTouchThroughToTheStick) {
    BuildLevel(0);
    RunRealSeconds(0.6);
    ui->FadeIn(0.3f);
    EXPECT_TRUE(ui->IsScreenCovered());
    EXPECT_FLOAT_EQ(ui->LastFadeTime(), 0.3f);
    engine::Input::InjectPointerDown(0, {100.0f, 700.0f});
    engine::Input::InjectPointerUp(0, {100.0f, 700.0f});
    e->RunFrame();
    EXPECT_EQ(KeySave::GetInt(KeySave::levelStarted), 0);

    ui->FadeOut(0.3f);
    EXPECT_FALSE(ui->IsScreenCovered());
    engine::Input::InjectPointerDown(0, {100.0f, 700.0f});
    engine::Input::InjectPointerUp(0, {100.0f, 700.0f});
    e->RunFrame();
    EXPECT_EQ(KeySave::GetInt(KeySave::levelStarted), 1);
}

TEST_F(ScreenFlow, EscapePausesTheRaceAndResumesIt) {
    BuildLevel(0);
    RunRealSeconds(0.4);
    PressKey(Key::Escape);  // on the menu there is nothing to pause
    EXPECT_FALSE(ui->IsPaused());
    PressKey(Key::Enter);
    RunRealSeconds(0.6);
    PressKey(Key::Escape);
    EXPECT_TRUE(ui->IsPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    RunRealSeconds(0.4);
    EXPECT_TRUE(Shown("Pause Panel"));
    const double gameTime = e->time().time;
    RunRealSeconds(0.5);
    EXPECT_DOUBLE_EQ(e->time().time, gameTime);  // the race stands still

    PressKey(Key::Escape);
    EXPECT_FALSE(ui->IsPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    RunRealSeconds(0.4);
    EXPECT_FALSE(Shown("Pause Panel"));

    // Enter resumes too.
    PressKey(Key::Escape);
    RunRealSeconds(0.4);
    PressKey(Key::Enter);
    EXPECT_FALSE(ui->IsPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ScreenFlow, AScenePausedWhenItGoesAwayLeavesTheGameRunning) {
    BuildLevel(0);
    ui->OnStart_BtnClick();
    ui->OnPause_BtnClick();
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    e->CreateScene("Level 2", 2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace flow_test

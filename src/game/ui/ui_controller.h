#pragma once
// Decides which screen of a level scene is visible and moves between them: the menu
// with the level label, the race screen, the win screen in its plain or bonus form,
// the lose screen and the pause screen. It owns the full-screen cover that fades the
// picture around scene loads and track resets, and it is the one place that leaves a
// won level (fade, next level, and the interstitial between levels).
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/fade_cover.h"
#include "engine/ui/text.h"
#include "game/core/engine_names.h"
#include "game/ui/animated_ui_panel.h"

namespace CarsMerge {
class MergePanel;
}
class Car;

class UIController : public Component {
    SM_COMPONENT(UIController, Component)
  public:
    enum class WinForm { plain = 0, bonus = 1 };

    static constexpr float MenuCloseToGamePanelDelay = 0.2f;
    static constexpr float TutorialHandFadeDelay = 1.5f;
    static constexpr float TutorialHandFadeTime = 0.5f;
    static constexpr float WinPanelDelay = 1.0f;
    static constexpr int PlainWinOpenAnimation = 2;
    static constexpr int BonusWinOpenAnimation = 3;
    static constexpr int LoseOpenAnimation = 1;
    static constexpr float SceneFadeTime = 0.5f;
    static constexpr float SceneLoadDelay = 0.8f;
    // The cover over a reset of the player's car onto the track.
    static constexpr float TrackResetFadeTime = 0.3f;
    // Up to this many won levels an interstitial follows every second level without the
    // minimum gap; after it, every level with the gap.
    static constexpr int InterstitialEveryLevelAfter = 20;

    static UIController* Instance() { return _instance.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Buttons of the scene.
    void OnStart_BtnClick();
    void OnWin_BtnClick();
    void OnLose_BtnClick();
    void OnPause_BtnClick();
    void OnResume_BtnClick();

    // Opens the garage over the menu (the menu, the steering hint and the stick go away
    // until the garage's race button brings them back).
    void OpenCollectionPanel();
    // The garage screen; the paint screen returns to it with Open.
    CarsMerge::MergePanel* MergePanel() const { return _mergePanel.Get(); }
    bool IsGarageOpen() const { return _garageOpen; }

    // The race controller: the player has won (before the saved level goes up).
    void ShowWinPanel();
    void ShowLosePanel();
    // Leaves the won level: cover, then the next level scene and maybe an interstitial.
    void LoadNextLevel();

    // Cover the screen (blocking touches) / uncover it, over `time` seconds of real time.
    void FadeIn(float time);
    void FadeOut(float time);

    // The win screen was asked for (it opens a second later).
    bool IsWinPanelShown() const { return _winShown; }
    // The last fade covered the screen, and how long it took.
    bool IsScreenCovered() const { return _screenCovered; }
    float LastFadeTime() const { return _lastFadeTime; }
    bool IsPaused() const { return _paused; }

    // The level label: "关卡 " and the shown level number.
    static std::string LevelLabel(int shownLevel);
    // The form of the win screen for `levelsWon` (the saved level before the win is
    // counted), the remote switch, and whether a reward car is on offer.
    static WinForm WinFormFor(int levelsWon, bool x3OddLevelsOn, bool rewardCarOffered);
    // Whether an interstitial is asked for once `levelsWon` levels are won, and if so
    // whether with the minimum-gap check.
    static std::optional<bool> InterstitialDelayCheckFor(int levelsWon);

  private:
    void BindButtons();
    void MergePanel_OnClose();
    void Car_OnDropInWorldBounds();
    void Car_OnResetOnTrack();
    void Bind(const Ref<engine::Button>& button, void (UIController::*handler)());

    static inline Ref<UIController> _instance;

    Ref<AnimatedUIPanel> _menuPanel;
    Ref<engine::Text> _levelText;
    Ref<GameObject> _joystick;
    Ref<engine::CanvasGroup> _tutorialHand;
    Ref<AnimatedUIPanel> _gamePanel;
    Ref<AnimatedUIPanel> _winPanel;
    Ref<AnimatedUIPanel> _winPanelReward;
    Ref<AnimatedUIPanel> _losePanel;
    Ref<GameObject> _collectionButton;
    Ref<CarsMerge::MergePanel> _mergePanel;
    // The player's car, whose resets onto the track this controller covers.
    Ref<Car> _playerCar;
    Ref<engine::FadeCover> _fading;
    // The buttons this controller answers, bound when it is created.
    Ref<engine::Button> _startButton;
    Ref<engine::Button> _loseButton;
    Ref<engine::Button> _pauseButton;
    Ref<AnimatedUIPanel> _pausePanel;
    std::vector<Ref<engine::Button>> _resumeButtons;

    bool _started = false;
    bool _garageOpen = false;
    bool _winShown = false;
    bool _leaving = false;
    bool _paused = false;
    float _timeScaleBeforePause = 1.0f;
    bool _screenCovered = false;
    float _lastFadeTime = 0.0f;
};

/*
 * Leads the player through a level's screens, from the menu or garage through the race to a win or
 * a loss, and on to the next load. Awake connects buttons and game events and uncovers the screen;
 * Start adds the player car's events, which cover and uncover it again around a track reset.
 * Closing the garage brings the menu back, and starting the race replaces the menu with the game
 * panel. Flags for started, garage open, win shown, paused and leaving decide which requests are
 * still accepted, since several buttons and events can ask for the same step.
 */
#include "game/ui/ui_controller.h"

#include "game/car/car.h"
#include "game/car/joystick.h"
#include "game/car/player_car_control.h"
#include "game/core/delayed_call.h"
#include "game/core/key_save.h"
#include "game/core/level_loader.h"
#include "game/garage/merge/merge_panel.h"
#include "game/paint/cars_paint_manager.h"
#include "game/race/game.h"
#include "game/services/ab_config.h"
#include "game/services/ads_manager.h"
#include "game/ui/win/reward_manager.h"

SM_DEFINE_COMPONENT(UIController) {
    f("_menuPanel", &UIController::_menuPanel);
    f("_levelText", &UIController::_levelText);
    f("_joystick", &UIController::_joystick);
    f("_tutorialHand", &UIController::_tutorialHand);
    f("_gamePanel", &UIController::_gamePanel);
    f("_winPanel", &UIController::_winPanel);
    f("_winPanelReward", &UIController::_winPanelReward);
    f("_losePanel", &UIController::_losePanel);
    f("_collectionButton", &UIController::_collectionButton);
    f("_mergePanel", &UIController::_mergePanel);
    f("_fading", &UIController::_fading);
    f("_startButton", &UIController::_startButton);
    f("_loseButton", &UIController::_loseButton);
    f("_pauseButton", &UIController::_pauseButton);
    f("_pausePanel", &UIController::_pausePanel);
    f("_resumeButtons", &UIController::_resumeButtons);
}

namespace {

bool RewardX3OddLevelsOn() {
    // Without a config object the built-in default decides.
    if (ABConfig* config = ABConfig::Instance())
        return config->GetBool(ABConfigKeys::reward_x3_odd_levels_on);
    return ABConfigDefaults::RewardX3OddLevelsOn;
}

}  // namespace

std::string UIController::LevelLabel(int shownLevel) {
    return "关卡 " + std::to_string(shownLevel);
}

UIController::WinForm UIController::WinFormFor(int levelsWon, bool x3OddLevelsOn,
                                               bool rewardCarOffered) {
    // With the switch on, counts such as 2, 4 and 6 give the bonus, and a reward car makes no
    // difference. With it off, 4 and 8 give it but 6 does not; 0 divides by 4 too, so the lower
    // bound is what keeps it out.
    if (x3OddLevelsOn) return levelsWon % 2 == 0 ? WinForm::bonus : WinForm::plain;
    // Every fourth level offers the bonus, unless a reward car is offered instead.
    const bool bonus = levelsWon >= 4 && levelsWon % 4 == 0 && !rewardCarOffered;
    return bonus ? WinForm::bonus : WinForm::plain;
}

// An empty result means no ad; otherwise the value is handed to the ad call. Up to the threshold,
// odd counts give nothing and even ones false; above it, every count gives true.
std::optional<bool> UIController::InterstitialDelayCheckFor(int levelsWon) {
    const bool late = levelsWon > InterstitialEveryLevelAfter;
    if (levelsWon % 2 != 0 && !late) return std::nullopt;
    return late;
}

void UIController::Awake() {
    _instance = this;
    // The save counts from 0 and the label from 1: a saved 0 shows level 1 and hides the garage
    // button.
    const int shownLevel = KeySave::GetInt(KeySave::level) + 1;
    if (auto* label = _levelText.Get()) label->SetText(LevelLabel(shownLevel));
    // The garage button appears from the second level on.
    if (auto* button = _collectionButton.Get()) button->SetActive(shownLevel > 1);
    BindButtons();
    if (auto* garage = _mergePanel.Get())
        garage->OnClose.Add([this] { MergePanel_OnClose(); }, this);
    // The garage's paint buttons lead to the paint screen, which comes back to the garage.
    CarsMerge::MergePanel::OnOpenPaint.Add([] { CarsPaintManager::Show(); }, this);
    // These events belong to their classes, not to an object in the scene, so they can outlive
    // this controller; OnDestroy has to take the handlers off.
    GameCore::Joystick::OnFirstTouch.Add([this] { OnStart_BtnClick(); }, this);
    Game::OnWin.Add([this] { ShowWinPanel(); }, this);
    FadeOut(SceneFadeTime);
    // From the second level on every level opens in the garage.
    if (shownLevel > 1) OpenCollectionPanel();
}

void UIController::Start() {
    // The player's car exists by now wherever the scene lists it.
    PlayerCarControl* driver = PlayerCarControl::Instance();
    // Without a driver the reference stays empty and no car events are connected.
    _playerCar.Reset(driver ? driver->GetCar() : nullptr);
    if (Car* car = _playerCar.Get()) {
        car->OnDropInWorldBounds.Add([this] { Car_OnDropInWorldBounds(); }, this);
        car->OnResetOnTrack.Add([this](Navigation::Point*) { Car_OnResetOnTrack(); }, this);
    }
}

// Falling out covers the screen, and it stays covered until the car is reported back on the track.
void UIController::Car_OnDropInWorldBounds() { FadeIn(TrackResetFadeTime); }

void UIController::Car_OnResetOnTrack() { FadeOut(TrackResetFadeTime); }

void UIController::OpenCollectionPanel() {
    // The race is on (the garage waits for the next level), or the garage is open already.
    if (_started || _garageOpen) return;
    for (GameObject* shown :
         {_menuPanel ? &_menuPanel->gameObject() : nullptr,
          _tutorialHand ? &_tutorialHand->gameObject() : nullptr, _joystick.Get()})
        if (shown) shown->SetActive(false);
    // Stays set until the garage reports its closing, so further requests in between return above.
    _garageOpen = true;
    if (auto* garage = _mergePanel.Get()) garage->Open();
}

void UIController::MergePanel_OnClose() {
    _garageOpen = false;
    // Must name the same objects as OpenCollectionPanel, or one hidden there would stay hidden.
    for (GameObject* shown :
         {_menuPanel ? &_menuPanel->gameObject() : nullptr,
          _tutorialHand ? &_tutorialHand->gameObject() : nullptr, _joystick.Get()})
        if (shown) shown->SetActive(true);
}

void UIController::OnDestroy() {
    // The handlers hold a plain `this`, so each one added in Awake or Start is removed here by
    // owner.
    for (Ref<engine::Button>* button : {&_startButton, &_loseButton, &_pauseButton})
        if (auto* b = button->Get()) b->onClick.RemoveOwner(this);
    for (auto& button : _resumeButtons)
        if (auto* b = button.Get()) b->onClick.RemoveOwner(this);
    if (auto* garage = _mergePanel.Get()) garage->OnClose.RemoveOwner(this);
    CarsMerge::MergePanel::OnOpenPaint.RemoveOwner(this);
    GameCore::Joystick::OnFirstTouch.RemoveOwner(this);
    Game::OnWin.RemoveOwner(this);
    if (Car* car = _playerCar.Get()) {
        car->OnDropInWorldBounds.RemoveOwner(this);
        car->OnResetOnTrack.RemoveOwner(this);
    }
    // A scene that goes away while paused must not leave the next one frozen.
    if (_paused) Time::SetTimeScale(_timeScaleBeforePause);
}

void UIController::Bind(const Ref<engine::Button>& button, void (UIController::*handler)()) {
    if (auto* b = button.Get()) b->onClick.Add([this, handler] { (this->*handler)(); }, this);
}

void UIController::BindButtons() {
    Bind(_startButton, &UIController::OnStart_BtnClick);
    Bind(_loseButton, &UIController::OnLose_BtnClick);
    Bind(_pauseButton, &UIController::OnPause_BtnClick);
    for (const auto& button : _resumeButtons) Bind(button, &UIController::OnResume_BtnClick);
    // The menu's garage button binds itself (CollectionButton).
}

void UIController::OnStart_BtnClick() {
    // The start button and the first touch on the stick both lead here; the race
    // starts once (a second start would restart its clock and report it again).
    if (_started) return;
    _started = true;
    if (auto* menu = _menuPanel.Get()) menu->Close();
    // The menu starts closing at once, while the game panel waits so that the two do not overlap
    // from the first moment.
    if (auto* game = _gamePanel.Get()) game->Open(MenuCloseToGamePanelDelay);
    if (auto* g = Game::Instance()) g->OnStartClick();
    if (auto* hand = _tutorialHand.Get()) {
        // The fade runs later and may outlast the hand, so it holds a Ref: once that is empty,
        // reading gives 0 and writing does nothing.
        Ref<engine::CanvasGroup> group(hand);
        engine::Engine::Current()
            .tweens()
            .To([group] { return group ? group->alpha : 0.0f; },
                [group](float a) {
                    if (group) group->alpha = a;
                },
                0.0f, TutorialHandFadeTime)
            .SetDelay(TutorialHandFadeDelay)
            .SetUpdate(true)
            .SetTarget(hand);
    }
}

void UIController::ShowWinPanel() {
    // Set at once, although the win panel opens only after a delay, so that the game cannot be
    // paused in between.
    _winShown = true;
    if (auto* game = _gamePanel.Get()) game->Close();
    const int levelsWon = KeySave::GetInt(KeySave::level);
    const WinForm form = WinFormFor(levelsWon, RewardX3OddLevelsOn(), RewardManager::Active());
    if (form == WinForm::bonus) {
        if (auto* panel = _winPanelReward.Get()) panel->Open(BonusWinOpenAnimation, WinPanelDelay);
    } else {
        if (auto* panel = _winPanel.Get()) panel->Open(PlainWinOpenAnimation, WinPanelDelay);
    }
}

void UIController::ShowLosePanel() {
    if (auto* game = _gamePanel.Get()) game->Close();
    if (auto* panel = _losePanel.Get()) panel->Open(LoseOpenAnimation, 0.0f);
}

void UIController::OnWin_BtnClick() { LoadNextLevel(); }

void UIController::LoadNextLevel() {
    // Both win forms and the reward car screen lead here; the level is left once.
    if (_leaving) return;
    _leaving = true;
    FadeIn(SceneFadeTime);
    // The cover gets time to close before the scene changes. The lambda captures nothing, so it
    // does not rely on this controller during or after the load.
    DelayedCall(
        SceneLoadDelay,
        [] {
            LevelLoader::LoadLevel();
            // The race controller has already counted the won level.
            if (auto checkDelay = InterstitialDelayCheckFor(KeySave::GetInt(KeySave::level)))
                AdsManager::ShowIntersitial(*checkDelay);
        },
        true);
}

void UIController::OnLose_BtnClick() {
    // Shares the flag with LoadNextLevel, so only the first of the two can leave the level. This
    // one reloads the current level and asks for no ad.
    if (_leaving) return;
    _leaving = true;
    FadeIn(SceneFadeTime);
    DelayedCall(
        SceneLoadDelay, [] { LevelLoader::LoadCurrentLevel(); }, true);
}

void UIController::OnPause_BtnClick() {
    // Pausing twice would store 0 as the earlier time scale, and resuming would then leave the
    // game frozen.
    if (_paused || !_started || _winShown || _leaving) return;
    _paused = true;
    _timeScaleBeforePause = Time::timeScale();
    Time::SetTimeScale(0.0f);
    if (auto* panel = _pausePanel.Get()) panel->Open(0.0f);
}

void UIController::OnResume_BtnClick() {
    if (!_paused) return;
    _paused = false;
    // Puts back the stored scale rather than 1: a game paused at 0.5 goes on at 0.5.
    Time::SetTimeScale(_timeScaleBeforePause);
    if (auto* panel = _pausePanel.Get()) panel->Close();
}

void UIController::FadeIn(float time) {
    // The flag and time are recorded when the fade is asked for, not when it ends, and even if no
    // cover is set.
    _screenCovered = true;
    _lastFadeTime = time;
    if (auto* cover = _fading.Get()) cover->FadeIn(time);
}

void UIController::FadeOut(float time) {
    _screenCovered = false;
    _lastFadeTime = time;
    if (auto* cover = _fading.Get()) cover->FadeOut(time);
}

#pragma once
// Decides which screen of a level scene is visible and moves between them.
#include "game/core/engine_names.h"

class UIController : public Component {
    SM_COMPONENT(UIController, Component)
public:
    static UIController* Instance() { return _instance.Get(); }
    void Awake() override;

    void OnStart_BtnClick();
    void OnWin_BtnClick();
    void ShowWinPanel();
    void LoadNextLevel();

    bool IsWinPanelShown() const { return _winShown; }

    // The fade cover: FadeIn covers the screen and blocks touches, FadeOut clears it,
    // each over `time` seconds. Until the cover exists, only its state is kept.
    void FadeIn(float time) {
        _screenCovered = true;
        _lastFadeTime = time;
    }
    void FadeOut(float time) {
        _screenCovered = false;
        _lastFadeTime = time;
    }
    bool IsScreenCovered() const { return _screenCovered; }
    float LastFadeTime() const { return _lastFadeTime; }

private:
    static inline Ref<UIController> _instance;
    bool _winShown = false;
    bool _leaving = false;
    bool _screenCovered = false;
    float _lastFadeTime = 0.0f;
};

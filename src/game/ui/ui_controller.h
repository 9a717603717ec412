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

private:
    static inline Ref<UIController> _instance;
    bool _winShown = false;
    bool _leaving = false;
};

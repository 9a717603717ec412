#pragma once
// The developer's panel: clear all saves, switch ads off, unlock every car model, grant
// 1000 coins, and the ad network's mediation debugger. In a shipped build it removes
// itself as soon as it is created and hides its menu button, so none of it can act;
// with "debugPanel" on in the build settings it stays, and its menu button shows and
// hides it.
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/core/engine_names.h"

class DebugPanel : public Component {
    SM_COMPONENT(DebugPanel, Component)
  public:
    static constexpr int GrantedCoins = 1000;

    // Ads are switched off for the process (no interstitials, rewards paid at once).
    static bool AdsDisabled();

    void Awake() override;
    void OnDestroy() override;

    void OnClearAllSaves_BtnClick();
    void OnRemoveAds_BtnClick();
    void OnUnlockAllCars_BtnClick();
    void OnGet1000Coins_BtnClick();
    void ShowMediationDebugger_BtnClick();
    // The menu button: shows or hides the panel's controls.
    void OnMenu_BtnClick();

  private:
    void ShowAdsIcon();

    Ref<engine::CanvasGroup> _menuButton;
    Ref<GameObject> _adsDisabledIcon;
    Ref<GameObject> _content;
    Ref<engine::Button> _clearSavesButton;
    Ref<engine::Button> _removeAdsButton;
    Ref<engine::Button> _unlockAllButton;
    Ref<engine::Button> _coinsButton;
    Ref<engine::Button> _mediationButton;
    bool _bound = false;
};

/*
 * Decides on waking whether the panel may exist. If so, it ties each button to its handler, and
 * the handlers act straight on the saved values, the ads switch or the ad network. All listeners
 * carry this object as owner, which is how OnDestroy finds them again.
 */
#include "game/debug/debug_panel.h"

#include "engine/base/prefs.h"
#include "game/core/key_save.h"
#include "game/core/level_loader.h"
#include "game/garage/car_skin_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/ads_switch.h"
#include "game/services/service_settings.h"
#include "sdk/ads/ad_network.h"

SM_DEFINE_COMPONENT(DebugPanel) {
    f("_menuButton", &DebugPanel::_menuButton);
    f("_adsDisabledIcon", &DebugPanel::_adsDisabledIcon);
    f("_content", &DebugPanel::_content);
    f("_clearSavesButton", &DebugPanel::_clearSavesButton);
    f("_removeAdsButton", &DebugPanel::_removeAdsButton);
    f("_unlockAllButton", &DebugPanel::_unlockAllButton);
    f("_coinsButton", &DebugPanel::_coinsButton);
    f("_mediationButton", &DebugPanel::_mediationButton);
}

bool DebugPanel::AdsDisabled() { return AdsSwitch::Disabled(); }

void DebugPanel::Awake() {
    if (!ServiceSettings::Current().debugPanel) {
        // The rest of this branch still reads the object's own fields, so the removal must not
        // become a DestroyImmediate.
        engine::Destroy(&gameObject());
        // Hidden, and out of the way of the touches under it too.
        if (auto* menu = _menuButton.Get()) {
            menu->alpha = 0.0f;
            menu->interactable = false;
            menu->blocksRaycasts = false;
        }
        // The icon follows the ads switch even when the panel itself is removed.
        ShowAdsIcon();
        return;
    }
    // Set only on the path that adds listeners, so OnDestroy has nothing to undo for a removed
    // panel.
    _bound = true;
    auto bind = [this](const Ref<engine::Button>& button, void (DebugPanel::*handler)()) {
        // A button left unassigned is skipped, and the others still work.
        if (auto* b = button.Get()) b->onClick.Add([this, handler] { (this->*handler)(); }, this);
    };
    bind(_clearSavesButton, &DebugPanel::OnClearAllSaves_BtnClick);
    bind(_removeAdsButton, &DebugPanel::OnRemoveAds_BtnClick);
    bind(_unlockAllButton, &DebugPanel::OnUnlockAllCars_BtnClick);
    bind(_coinsButton, &DebugPanel::OnGet1000Coins_BtnClick);
    bind(_mediationButton, &DebugPanel::ShowMediationDebugger_BtnClick);
    // The menu is held by its canvas group, so its button is looked up on the same object, here
    // and again in OnDestroy.
    if (auto* menu = _menuButton.Get())
        if (auto* b = menu->gameObject().GetComponent<engine::Button>())
            b->onClick.Add([this] { OnMenu_BtnClick(); }, this);
    ShowAdsIcon();
}

void DebugPanel::OnDestroy() {
    if (!_bound) return;
    for (auto* button : {&_clearSavesButton, &_removeAdsButton, &_unlockAllButton, &_coinsButton,
                         &_mediationButton})
        if (auto* b = button->Get()) b->onClick.RemoveOwner(this);
    if (auto* menu = _menuButton.Get())
        if (auto* b = menu->gameObject().GetComponent<engine::Button>())
            b->onClick.RemoveOwner(this);
}

void DebugPanel::ShowAdsIcon() {
    if (auto* icon = _adsDisabledIcon.Get()) icon->SetActive(AdsSwitch::Disabled());
}

void DebugPanel::OnClearAllSaves_BtnClick() {
    engine::Prefs::DeleteAll();
    // Must follow the wipe: the level then reads as 0, and the first level scene is loaded.
    LevelLoader::LoadLevel();
}

void DebugPanel::OnRemoveAds_BtnClick() {
    AdsSwitch::SetDisabled(!AdsSwitch::Disabled());
    ShowAdsIcon();
}

void DebugPanel::OnUnlockAllCars_BtnClick() {
    // Skin ids are taken to run from 0 to the number of player skins less one, each with its own
    // key such as "unlockSkin0".
    const int count = static_cast<int>(CarSkinManager::PlayerSkins().size());
    for (int id = 0; id < count; ++id)
        KeySave::SetInt(KeySave::PerSkin(KeySave::unlockSkin, id), 2);
    LevelLoader::LoadLevel();
}

void DebugPanel::OnGet1000Coins_BtnClick() { KeySave::SetCoins(KeySave::Coins() + GrantedCoins); }

void DebugPanel::ShowMediationDebugger_BtnClick() {
    // The network can be missing, in which case the press only logs a warning.
    if (sdk::AdNetwork* network = AdsManager::Network())
        network->ShowMediationDebugger();
    else
        Log::Warning("DebugPanel: no ad network is running.");
}

void DebugPanel::OnMenu_BtnClick() {
    // Flips the content's own active flag.
    if (auto* content = _content.Get()) content->SetActive(!content->activeSelf());
}

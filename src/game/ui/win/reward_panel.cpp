/*
 * Shows the offered car and keeps its saved state in step with what the player does. Open takes
 * the skin id from RewardManager, saves it as the last offer and provisionally as the declined
 * one, and keeps the former declined id in a member. The take button passes that id to the ad
 * callback, which writes it back and grants the car; closing leaves the saved values as Open wrote
 * them.
 */
#include "game/ui/win/reward_panel.h"

#include "game/core/key_save.h"
#include "game/core/level_loader.h"
#include "game/garage/car_render_manager.h"
#include "game/garage/car_specifications.h"
#include "game/services/analytics.h"
#include "game/ui/ui_controller.h"
#include "game/ui/win/reward_ad_request.h"
#include "game/ui/win/reward_manager.h"

SM_DEFINE_COMPONENT(RewardPanel) {
    f("_buttonsPanel", &RewardPanel::_buttonsPanel);
    f("_getButton", &RewardPanel::_getButton);
    f("_closeButton", &RewardPanel::_closeButton);
    f("_carNameText", &RewardPanel::_carNameText);
    f("_carView", &RewardPanel::_carView);
}

namespace {
// Gives an empty string until the specifications are loaded, so GetCarItem is not reached before
// then.
std::string ModelName(int skinId) {
    return CarSpecifications::IsLoaded() ? CarSpecifications::GetCarItem(skinId).name
                                         : std::string();
}
}  // namespace

void RewardPanel::Awake() {
    if (_getButton) _getButton->onClick.Add([this] { OnGet_BtnClick(); }, this);
    if (_closeButton) _closeButton->onClick.Add([this] { OnClose_BtnClick(); }, this);
}

// Removes by the owner key given in Awake, because the handlers capture this.
void RewardPanel::OnDestroy() {
    if (_getButton) _getButton->onClick.RemoveOwner(this);
    if (_closeButton) _closeButton->onClick.RemoveOwner(this);
}

void RewardPanel::Open() {
    if (!RewardManager::Active()) {
        Log::Warning("RewardPanel: this level offers no reward car");
        return;
    }
    gameObject().SetActive(true);
    // A second pass would read back the id this panel itself saved, and the earlier declined id to
    // restore would be lost.
    if (_opened) return;  // the offer was already moved on and remembered
    _opened = true;
    const int skin = RewardManager::RewardSkin();
    if (auto* viewer = CarRenderManager::Instance()) {
        viewer->SpawnCar(skin);
        viewer->ShowMainCam(skin);
        if (_carView) _carView->SetTexture(viewer->MainCamTexture());
    }
    if (_carNameText) _carNameText->SetText(ModelName(skin));
    // RewardManager starts its next search one past this id: after 5 it tries 6, or 1 if there is
    // no model 6.
    KeySave::SetInt(KeySave::rewardSkinId, skin);
    // Leaving without the car makes it the declined reward the collection offers.
    _lastNotGetRewardedSkinId = KeySave::GetInt(KeySave::lastNotGetRewardedSkinId);
    KeySave::SetInt(KeySave::lastNotGetRewardedSkinId, skin);
}

void RewardPanel::OnGet_BtnClick() {
    const int skin = RewardManager::RewardSkin();
    // Copied, like the skin, so the callback needs no member of this panel when it runs.
    const int previousDeclined = _lastNotGetRewardedSkinId;
    RewardAdRequest::Show(
        [skin, previousDeclined] {
            // Taken, so it is no longer the declined one.
            KeySave::SetInt(KeySave::lastNotGetRewardedSkinId, previousDeclined);
            // 2 is the state RewardManager names Owned; being nonzero, it also keeps the model out
            // of later offers.
            KeySave::SetInt(KeySave::PerSkin(KeySave::unlockSkin, skin), 2);
            KeySave::SetInt(KeySave::selectedSkinId, skin);
            LevelLoader::LoadLevel();
            Analytics::SkinUnlock(Analytics::SkinType::car, ModelName(skin), false);
        },
        AdsManager::AdPlacement::reward_car);
}

void RewardPanel::OnClose_BtnClick() {
    if (auto* ui = UIController::Instance()) ui->LoadNextLevel();
}

/*
 * Keeps the garage screen in step with the board and the saved values through events. Clicks stay
 * bound from Awake to OnDestroy, while the board and collection events are heard only while the
 * panel is enabled. UpdateBuyButton decides between coins and an ad and stores the choice in
 * _buyByAds; a click passes it to the board's BuyCar, and the board's events lead back to
 * UpdateBuyButton. Going to paint or to the race hides the board and the panel before the matching
 * event is raised.
 */
#include "game/garage/merge/merge_panel.h"

#include "game/core/key_save.h"
#include "game/garage/car_slot_ui_values.h"
#include "game/garage/collection/collection_panel.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "game/garage/merge/merge_board.h"
#include "game/garage/merge/new_car_popup.h"
#include "game/services/ab_config.h"
#include "game/services/ab_config_defaults.h"
#include "game/services/ads_manager.h"

namespace CarsMerge {

SM_DEFINE_COMPONENT(MergePanel) {
    f("_hpText", &MergePanel::_hpText);
    f("_speedText", &MergePanel::_speedText);
    f("_steerText", &MergePanel::_steerText);
    f("_paintButton", &MergePanel::_paintButton);
    f("_paintButtonAds", &MergePanel::_paintButtonAds);
    f("_raceButton", &MergePanel::_raceButton);
    f("_buyButton", &MergePanel::_buyButton);
    f("_adsButton", &MergePanel::_adsButton);
    f("_buyPriceText", &MergePanel::_buyPriceText);
    f("_coinsIcon", &MergePanel::_coinsIcon);
    f("_newCarPopup", &MergePanel::_newCarPopup);
}

namespace {

// Falls back to the built-in default when no config component exists.
bool EditColorsRewardOn() {
    if (ABConfig* config = ABConfig::Instance())
        return config->GetBool(ABConfigKeys::edit_colors_reward_on);
    return ABConfigDefaults::EditColorsRewardOn;
}

void Show(const Ref<engine::Button>& button, bool shown) {
    if (auto* b = button.Get()) b->gameObject().SetActive(shown);
}

}  // namespace

// A `firstFreeColorCar` of 0 means the free repaint is still unused. For model 5: (5, 0, 0) and
// (5, 5, 0) are free, (5, 3, 0) needs an ad, and (5, 3, 1) is free again.
bool MergePanel::PaintNeedsAd(int selectedSkinId, int firstFreeColorCar, int paidRepaint) {
    const bool needsAd = firstFreeColorCar != 0 && selectedSkinId != firstFreeColorCar;
    return needsAd && paidRepaint == 0;
}

void MergePanel::Bind(const Ref<engine::Button>& button, void (MergePanel::*handler)()) {
    // Registered with this panel as owner, which is what lets OnDestroy remove it by RemoveOwner;
    // the lambda holds a bare `this` and must not outlive the panel.
    if (auto* b = button.Get()) b->onClick.Add([this, handler] { (this->*handler)(); }, this);
}

void MergePanel::Awake() {
    Bind(_raceButton, &MergePanel::OnRace_BtnClick);
    Bind(_buyButton, &MergePanel::OnBuy_BtnClick);
    // Both buy buttons share one handler; _buyByAds, not the button pressed, says how the car is
    // paid for.
    Bind(_adsButton, &MergePanel::OnBuy_BtnClick);
    Bind(_paintButton, &MergePanel::OnPaint_BtnClick);
    Bind(_paintButtonAds, &MergePanel::OnPaintAds_BtnClick);
}

void MergePanel::OnDestroy() {
    for (auto* button : {&_raceButton, &_buyButton, &_adsButton, &_paintButton, &_paintButtonAds})
        if (auto* b = button->Get()) b->onClick.RemoveOwner(this);
}

void MergePanel::OnEnable() {
    CarsMergeManager::OnCarBuyed.Add([this](bool byAds) { CarsMergeManager_OnCarBuyed(byAds); },
                                     this);
    CarsMergeManager::OnMainCarChanged.Add([this] { CarsMergeManager_OnMainCarChanged(); }, this);
    CarsMergeManager::OnCarsMerge.Add([this] { CarsMergeManager_OnCarsMerge(); }, this);
    // The collection over this screen picks or upgrades the race car: its figures follow.
    CollectionPanel::OnPlayerLevelChange.Add([this] { UpdateMainCarStatus(); }, this);
    // Refreshed on every enable, because events raised while the panel was off were not heard.
    UpdateBuyButton();
    UpdateMainCarStatus();
}

void MergePanel::OnDisable() {
    CarsMergeManager::OnCarBuyed.RemoveOwner(this);
    CarsMergeManager::OnMainCarChanged.RemoveOwner(this);
    CarsMergeManager::OnCarsMerge.RemoveOwner(this);
    CollectionPanel::OnPlayerLevelChange.RemoveOwner(this);
}

void MergePanel::Open() {
    // The board comes first: enabling the panel runs UpdateBuyButton, which without a board would
    // show price 0 and a closed button.
    CarsMergeManager::Show();
    gameObject().SetActive(true);
}

void MergePanel::CarsMergeManager_OnCarBuyed(bool byAds) {
    // Counted before the refresh, since the new count decides whether another ad is offered. It is
    // kept in this panel only and not saved.
    if (byAds) ++_mergeTimesByAds;
    UpdateBuyButton();
}

void MergePanel::CarsMergeManager_OnMainCarChanged() {
    UpdateBuyButton();
    UpdateMainCarStatus();
    if (NewCarPopup* popup = _newCarPopup.Get())
        if (CarsMergeManager* board = CarsMergeManager::Instance())
            popup->Show(ModelOf(board->HighestLevel()));
}

void MergePanel::CarsMergeManager_OnCarsMerge() { UpdateBuyButton(); }

void MergePanel::UpdateMainCarStatus() {
    const CarSlotUIValues values(KeySave::GetInt(KeySave::selectedSkinId));
    if (auto* t = _hpText.Get()) t->SetText(values.HealthString());
    if (auto* t = _speedText.Get()) t->SetText(values.SpeedString());
    if (auto* t = _steerText.Get()) t->SetText(values.SteeringString());
}

void MergePanel::UpdateBuyButton() {
    CarsMergeManager* board = CarsMergeManager::Instance();
    const int price = board ? board->CarPrice() : 0;
    const int coins = KeySave::Coins();
    // With price 100 and 60 coins the ad button shows. After two ad cars the coin button comes
    // back, but closed by the same limit below, even if the coins would now suffice. A price of 0
    // never asks for an ad.
    _buyByAds = price > 0 && coins < price && _mergeTimesByAds < MaxAdPurchases;
    Show(_buyButton, !_buyByAds);
    Show(_adsButton, _buyByAds);
    if (!_buyByAds) {
        if (auto* buy = _buyButton.Get()) {
            // Open needs a board, a free cell for the car and fewer than two ad cars so far.
            const bool open =
                board && !board->GetFreeCells().empty() && _mergeTimesByAds < MaxAdPurchases;
            buy->SetInteractable(open);
            buy->SetTransition(open ? engine::Transition::ColorTint
                                    : engine::Transition::SpriteSwap);
        }
        if (auto* label = _buyPriceText.Get())
            label->SetText(price <= 0 ? FreeCarText : std::to_string(price));
        if (GameObject* icon = _coinsIcon.Get()) icon->SetActive(price > 0);
    }
    CheckColorChangeButtons();
}

void MergePanel::CheckColorChangeButtons() {
    // With the reward setting off, both paint buttons are left as they are.
    if (!EditColorsRewardOn()) return;
    const bool ad = PaintNeedsAd(KeySave::GetInt(KeySave::selectedSkinId),
                                 KeySave::GetInt(KeySave::firstFreeColorCar),
                                 KeySave::GetInt(KeySave::isColorChangedForAds));
    Show(_paintButton, !ad);
    Show(_paintButtonAds, ad);
}

void MergePanel::OnBuy_BtnClick() {
    if (CarsMergeManager* board = CarsMergeManager::Instance()) board->BuyCar(_buyByAds);
}

// The first model taken to paint is recorded as the one with the free repaint; from then on
// PaintNeedsAd compares other models with it.
void MergePanel::OpenPaint() {
    if (KeySave::GetInt(KeySave::firstFreeColorCar) == 0)
        KeySave::SetInt(KeySave::firstFreeColorCar, KeySave::GetInt(KeySave::selectedSkinId));
    // Checked before anything is hidden, otherwise the player would be left with neither the
    // garage nor a paint screen.
    if (OnOpenPaint.Count() == 0) {
        Log::Warning("MergePanel: this level has no paint screen; the garage stays open");
        return;
    }
    CarsMergeManager::Hide();
    gameObject().SetActive(false);
    OnOpenPaint.Raise();
}

void MergePanel::OnPaint_BtnClick() { OpenPaint(); }

void MergePanel::OnPaintAds_BtnClick() {
    // The panel may be gone by the time the ad's callback runs. The earned repaint is saved first,
    // whatever became of the panel, and paint opens only if the panel still exists.
    Ref<MergePanel> self(this);
    AdsManager::ShowRewardedAd(
        [self] {
            KeySave::SetInt(KeySave::isColorChangedForAds, 1);
            if (MergePanel* panel = self.Get()) panel->OnPaint_BtnClick();
        },
        AdsManager::AdPlacement::color_change);
}

void MergePanel::OnRace_BtnClick() {
    CarsMergeManager::Hide();
    gameObject().SetActive(false);
    OnClose.Raise();
}

}  // namespace CarsMerge

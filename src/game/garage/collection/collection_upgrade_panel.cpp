/*
 * Fills the upgrade box for one model each time it is asked, and keeps nothing about that model
 * between calls. UpdatePanel takes the price list from its caller, reads the saved level through
 * CollectionPanel::UpgradeLevel, and derives the pips, price, button look and gains from that one
 * level. It runs Awake itself, because the coin button's own picture has to be read before it is
 * first replaced.
 */
#include "game/garage/collection/collection_upgrade_panel.h"

#include <cmath>

#include "game/core/key_save.h"
#include "game/garage/car_slot_ui_values.h"
#include "game/garage/collection/collection_panel.h"
#include "game/garage/collection/point_progress_bar.h"

SM_DEFINE_COMPONENT(CollectionUpgradePanel) {
    f("_progressBar", &CollectionUpgradePanel::_progressBar);
    f("_buyButton", &CollectionUpgradePanel::_buyButton);
    f("_adsButton", &CollectionUpgradePanel::_adsButton);
    f("_disableBuyBtnSprite", &CollectionUpgradePanel::_disableBuyBtnSprite);
    f("_upgradePriceText", &CollectionUpgradePanel::_upgradePriceText);
    f("_speedText", &CollectionUpgradePanel::_speedText);
    f("_addSpeedText", &CollectionUpgradePanel::_addSpeedText);
    f("_healthText", &CollectionUpgradePanel::_healthText);
    f("_addHealthText", &CollectionUpgradePanel::_addHealthText);
    f("_steeringText", &CollectionUpgradePanel::_steeringText);
    f("_addSteeringText", &CollectionUpgradePanel::_addSteeringText);
}

// The enabled look is the sprite the coin button carries on the first run. _created stops a later
// run from reading it again, when the disabled sprite may already be on the button.
void CollectionUpgradePanel::Awake() {
    if (_created) return;
    _created = true;
    if (GameObject* button = _buyButton.Get()) {
        _buyButtonImage.Reset(button->GetComponent<engine::Image>());
        if (auto* image = _buyButtonImage.Get()) _enableBuyBtnSprite = image->spritePath();
    }
}

std::string CollectionUpgradePanel::GainText(float gain) {
    // The sign is taken after rounding: -0.4 becomes 0 and reads "+0", while -2.5 reads "-3".
    const long whole = std::lround(gain);
    return (whole < 0 ? "-" : "+") + std::to_string(std::labs(whole));
}

void CollectionUpgradePanel::UpdatePanel(const CarSpecifications::Item& item, int id,
                                         bool upgradePerAds) {
    // A box that is switched off keeps its old contents, so it has to be switched on before it is
    // updated.
    if (!gameObject().activeSelf()) return;
    Awake();  // the box may be asked before its first frame on screen
    if (auto* b = _buyButton.Get()) b->SetActive(!upgradePerAds);
    if (auto* b = _adsButton.Get()) b->SetActive(upgradePerAds);
    const int level = CollectionPanel::UpgradeLevel(id);
    // Levels count from 0, so level 0 asks for one lit pip and level 3 for four.
    if (auto* bar = _progressBar.Get()) bar->UpdateProgress(level + 1);
    // A fully upgraded model shows no box; a short price list shows no price.
    const bool hasStep = level >= 0 && level < static_cast<int>(item.upgradePrice.size());
    // The entry at `level` is the cost of going to level + 1. With three prices, level 2 reads the
    // last one, and at level 3 there is no step and the price falls to 0.
    const int price = hasStep ? item.upgradePrice[static_cast<std::size_t>(level)] : 0;
    if (auto* text = _upgradePriceText.Get()) text->SetText(std::to_string(price));
    // hasStep is tested besides the coins because a missing step has price 0, which any purse
    // would cover.
    if (auto* image = _buyButtonImage.Get())
        image->SetSprite(KeySave::Coins() < price || !hasStep ? _disableBuyBtnSprite
                                                              : _enableBuyBtnSprite);
    const CarSlotUIValues now(id, level);
    const CarSlotUIValues next(id, level + 1);
    if (auto* t = _speedText.Get()) t->SetText(now.SpeedString());
    if (auto* t = _healthText.Get()) t->SetText(now.HealthString());
    if (auto* t = _steeringText.Get()) t->SetText(now.SteeringString());
    // The difference is rounded, not the two figures: from 100.4 to 102.8 the gain is 2.4 and
    // reads "+2", not "+3".
    if (auto* t = _addSpeedText.Get()) t->SetText(GainText(next.Speed() - now.Speed()));
    if (auto* t = _addHealthText.Get()) t->SetText(GainText(next.Health() - now.Health()));
    if (auto* t = _addSteeringText.Get()) t->SetText(GainText(next.Steering() - now.Steering()));
}

#pragma once
// The upgrade box of the collection: the level pips, the figures now and what the next
// step adds, the step's price, and either the coin button or the ad button.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/engine_names.h"
#include "game/garage/car_specifications.h"

class PointProgressBar;

class CollectionUpgradePanel : public Component {
    SM_COMPONENT(CollectionUpgradePanel, Component)
  public:
    void Awake() override;

    void UpdatePanel(const CarSpecifications::Item& item, int id, bool upgradePerAds);

    // "+" and the whole number, halves away from zero ("+0" pattern): 24.5 reads "+25".
    static std::string GainText(float gain);

    GameObject* BuyButton() const { return _buyButton.Get(); }
    GameObject* AdsButton() const { return _adsButton.Get(); }
    PointProgressBar* ProgressBar() const { return _progressBar.Get(); }

  private:
    Ref<PointProgressBar> _progressBar;
    Ref<GameObject> _buyButton;
    Ref<GameObject> _adsButton;
    std::string _disableBuyBtnSprite;
    std::string _enableBuyBtnSprite;
    Ref<engine::Image> _buyButtonImage;
    Ref<engine::Text> _upgradePriceText;
    Ref<engine::Text> _speedText;
    Ref<engine::Text> _addSpeedText;
    Ref<engine::Text> _healthText;
    Ref<engine::Text> _addHealthText;
    Ref<engine::Text> _steeringText;
    Ref<engine::Text> _addSteeringText;
    bool _created = false;
};

#pragma once
// The collection screen: a strip with a tile for every listed car model, the viewer
// picture of the model being looked at, and under it the action area: buy for coins,
// buy by ad (the reward car the player once left without), the upgrade box, or the
// top-level text. Selecting an owned model makes it the race car; red dots mark what
// the coins at hand can buy or upgrade.
//
// Model states come from the saved "unlockSkin" + id: 0 not listed, 1 listed but
// locked, 2 owned.
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/engine_names.h"
#include "game/garage/car_specifications.h"

class CarSlot;
class CarStripScroll;
class CollectionUpgradePanel;

class CollectionPanel : public Component {
    SM_COMPONENT(CollectionPanel, Component)
  public:
    static constexpr int Listed = 1;
    static constexpr int Owned = 2;
    // Selections closer together than this (game seconds) are one press.
    static constexpr float SelectionGuard = 0.2f;

    // An owned model was selected.
    static inline Event<> OnPlayerSkinChange;
    // An owned model was selected, or the viewed model was upgraded.
    static inline Event<> OnPlayerLevelChange;

    void Awake() override;
    void OnDestroy() override;

    // Switches the screen on with the race car's model in view.
    void Open();
    void OnClose_BtnClick();
    void OnBuy_BtnClick();
    void OnBuyAds_BtnClick();
    void OnUpgrade_BtnClick();
    void OnUpgradeAds_BtnClick();
    void OnSelectCar(int id, bool buyed);

    // What a coin purchase or a granted ad does.
    void UnlockCar(bool bySoft, int skinId);
    void UpgradeCar(bool bySoft, int skinId);

    // The model is listed: unlocked to 1 or 2, or the declined reward car.
    static bool DisplayCar(int playerSkinId);
    static bool IsOwned(int id);
    // The red-dot rule: the coins at hand buy the model or its next step, and no ad
    // offer stands in for it.
    static bool AvailableForBuyOrUpgrade(int id);
    // The coins fall short of the next step and an ad upgrade is offered instead. The
    // offer is drawn from (level won, model, step), so refreshing never flips it.
    static bool CanUpgradeByAds(int id);
    // The saved upgrade level of `id`, brought into 0..MaxUpgradeLevel; a saved value
    // outside is named in a warning (once per model and value).
    static int UpgradeLevel(int id);
    // The saved "selectedSkinId"; a value that names no model reads as 0, the model the
    // race car is dressed as then, with a warning.
    static int SelectedSkinId();
    // Where the strip's left edge goes so that tile `index` sits in the middle of a
    // screen `screenWidth` pixels wide at canvas scale `scale`.
    static float CenteredStripPosition(int index, float screenWidth, float scale, float slotWidth,
                                       float spacing, float leftPadding, float stripWidth);
    // Models whose last upgrade was paid in coins, for this level scene.
    static const std::vector<int>& CarsUpgradedBySoft() { return _carsUpgradedBySoft; }

    bool IsOpen() const { return gameObject().activeInHierarchy(); }
    int CurSkinId() const { return _curSkinId; }
    const std::vector<Ref<CarSlot>>& Slots() const { return _carSlots; }
    CarSlot* SlotOf(int id) const;
    CollectionUpgradePanel* UpgradePanel() const { return _upgradePanel.Get(); }
    // The finger that pressed a tile slid the strip instead.
    bool StripWasDragged() const;
    // Centres the strip on the viewed model now.
    void CenterStrip();

  private:
    void Create();
    void CreateSlots();
    void UpdateActionPanel(bool buyed);
    void BindButtons();
    void BringToFront();
    void ShowViewedCar();

    static inline std::vector<int> _carsUpgradedBySoft;

    Ref<engine::RectTransform> _carContent;
    Ref<CarSlot> _carSlot;
    Ref<GameObject> _buyButton;
    Ref<GameObject> _adsButton;
    Ref<CollectionUpgradePanel> _upgradePanel;
    Ref<GameObject> _maxLevelText;
    std::string _disableBuyBtnSprite;
    Ref<engine::Text> _priceText;
    // Not in the screen's rules but needed to use it: the way out, the picture of the
    // viewer camera with the name of the model on show, and the strip's slide.
    Ref<engine::Button> _closeButton;
    Ref<engine::RawImage> _carView;
    Ref<engine::Text> _carNameText;
    Ref<CarStripScroll> _stripScroll;

    int _curSkinId = 0;
    bool _collectSkins = false;
    CarSpecifications::Item _currentItemInfo;
    double _lastSelectTime = -1e9;
    Ref<engine::Image> _buyBtnImage;
    std::string _enableBuyBtnSprite;
    std::vector<Ref<CarSlot>> _carSlots;
    bool _created = false;
};

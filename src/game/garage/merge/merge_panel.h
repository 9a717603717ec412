#pragma once
// The garage screen in front of the merge board: the current race car's figures, the
// purchase of a board car (for coins, or by an ad when the coins fall short; at most
// two ad cars per level visit, after which the purchase is closed until the next
// level), the repaint buttons (free, or by an ad under the repaint rule), and the race
// button that leaves the garage.
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/engine_names.h"

namespace CarsMerge {

class NewCarPopup;

class MergePanel : public Component {
    SM_COMPONENT(MergePanel, Component)
  public:
    static constexpr int MaxAdPurchases = 2;
    static inline const std::string FreeCarText = "获得汽车";

    // The paint screen opens on this (it subscribes when it exists); without a
    // listener the garage stays open.
    static inline Event<> OnOpenPaint;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shows the board (made on first use) and this screen.
    void Open();
    Event<> OnClose;

    void OnRace_BtnClick();
    void OnBuy_BtnClick();
    void OnPaint_BtnClick();
    void OnPaintAds_BtnClick();

    void UpdateBuyButton();
    void UpdateMainCarStatus();
    void CheckColorChangeButtons();

    bool BuyByAds() const { return _buyByAds; }
    int MergeTimesByAds() const { return _mergeTimesByAds; }
    NewCarPopup* Popup() const { return _newCarPopup.Get(); }

    // Which paint button the rule shows: needs an ad exactly when some model already
    // took the free repaint, this is another one, and no ad repaint is in force.
    static bool PaintNeedsAd(int selectedSkinId, int firstFreeColorCar, int paidRepaint);

  private:
    void Bind(const Ref<engine::Button>& button, void (MergePanel::*handler)());
    void CarsMergeManager_OnCarBuyed(bool byAds);
    void CarsMergeManager_OnMainCarChanged();
    void CarsMergeManager_OnCarsMerge();
    void OpenPaint();

    Ref<engine::Text> _hpText;
    Ref<engine::Text> _speedText;
    Ref<engine::Text> _steerText;
    Ref<engine::Button> _paintButton;
    Ref<engine::Button> _paintButtonAds;
    Ref<engine::Button> _raceButton;
    Ref<engine::Button> _buyButton;
    Ref<engine::Button> _adsButton;
    Ref<engine::Text> _buyPriceText;
    Ref<GameObject> _coinsIcon;
    Ref<NewCarPopup> _newCarPopup;
    bool _buyByAds = false;
    int _mergeTimesByAds = 0;
};

}  // namespace CarsMerge

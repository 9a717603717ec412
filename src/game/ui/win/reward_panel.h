#pragma once
// The reward car screen: shows the model on offer in the car viewer and gives it for
// a rewarded ad. Opening it moves the offer on and marks the model as the declined
// reward, which the take button undoes when the ad pays.
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/core/engine_names.h"

class RewardPanel : public Component {
    SM_COMPONENT(RewardPanel, Component)
  public:
    void Awake() override;
    void OnDestroy() override;

    // Activates the screen and puts the offered car on it. Does nothing when this
    // level offers no car.
    void Open();
    void OnGet_BtnClick();
    void OnClose_BtnClick();

    bool IsOpened() const { return _opened; }
    // The saved "lastNotGetRewardedSkinId" from before the screen opened.
    int LastNotGetRewardedSkinId() const { return _lastNotGetRewardedSkinId; }

  private:
    Ref<GameObject> _buttonsPanel;
    Ref<engine::Button> _getButton;
    Ref<engine::Button> _closeButton;
    Ref<engine::Text> _carNameText;
    // Shows what the main viewer camera sees: the car on offer.
    Ref<engine::RawImage> _carView;
    int _lastNotGetRewardedSkinId = 0;
    bool _opened = false;
};

#pragma once
// "A new car!": the garage shows the model of a new top car with its name until the
// player presses OK.
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/core/engine_names.h"

namespace CarsMerge {

class NewCarPopup : public Component {
    SM_COMPONENT(NewCarPopup, Component)
  public:
    void Awake() override;
    void OnDestroy() override;
    void Show(int carId);
    void OnOk_BtnClick();
    bool IsShown() const { return gameObject().activeSelf(); }

  private:
    Ref<engine::Text> _carNameText;
    Ref<engine::Button> _okButton;
    // Where the viewer camera's picture of the car is shown.
    Ref<engine::RawImage> _carView;
};

}  // namespace CarsMerge

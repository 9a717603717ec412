#pragma once
// The bonus button of the win screen: shows what the multiplier under the swinging
// arrow would add to the race's trick coins, and on a press stops the bar and asks for
// a rewarded ad that pays the extra. Pressing it on the Button of its own object.
#include <string>

#include "engine/ui/text.h"
#include "game/core/engine_names.h"

class AwardBar;
namespace engine {
class Button;
}

class AwardButton : public Component {
    SM_COMPONENT(AwardButton, Component)
  public:
    static constexpr float PressedItemScale = 1.63f;
    static constexpr float PressAnimationTime = 1.0f;  // also the wait before the ad, real time

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnClick();

    int BaseCoins() const { return _baseCoins; }
    bool Pressed() const { return _pressed; }

    // The label for multiplier m on base coins: "+" and the product, shortest form.
    static std::string BonusLabel(int baseCoins, float multiplier);
    // Coins a multiplier adds on top of the base already paid, truncated toward zero.
    static int ExtraCoins(int baseCoins, float multiplier);

  private:
    void ShowMultiplier(float multiplier);

    Ref<AwardBar> _awardBar;
    Ref<engine::Text> _text;
    Ref<engine::Text> _cancelBtnText;
    int _baseCoins = 0;
    bool _pressed = false;
    Ref<engine::Button> _button;  // the Button of this object, taken when created
};

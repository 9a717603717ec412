#pragma once
// The coin counter of the win screen: "<trick points> =" beside the level's coins,
// then, after a pause, the trick points count down to 0 while the coins count up by
// the trick coins; finally the trick points fade away and the coins slide to the
// middle. Sits on the row's object, beside the row's horizontal layout group.
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/text.h"
#include "game/core/engine_names.h"

class TrickCoins : public Component {
    SM_COMPONENT(TrickCoins, Component)
  public:
    static constexpr float CountTime = 0.8f;
    static constexpr float FadeTime = 0.25f;
    static constexpr float SlideTime = 0.5f;
    static constexpr float CoinsEndX = 35.0f;  // local x of the coin label at the end

    void Awake() override;
    void OnDestroy() override;

    // Shows the values at once and starts counting after `delay` seconds of real time.
    void UpdateValues(int trickCoins, int levelCoins, float delay);

    static std::string TrickLabel(int trickPoints) { return std::to_string(trickPoints) + " ="; }

  private:
    void StartCounters(int trickCoins, int levelCoins);
    void Settle();
    void ShowTrickPoints(int points);
    void ShowCoins(int coins);

    Ref<engine::Text> _trickText;
    Ref<engine::Text> _coinsText;
    Ref<engine::HorizontalLayoutGroup> _horizontalLayout;
};

#pragma once
// The rating screen: five stars; the rate button wakes once a star is chosen. Five
// stars open the game's store page; fewer open nothing. Either way, and on closing,
// the rating (0 when none) goes to analytics.
#include <vector>

#include "engine/ui/button.h"
#include "game/core/engine_names.h"

class RateUsPanel : public Component {
    SM_COMPONENT(RateUsPanel, Component)
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnClose_BtnClick();
    void OnRate_BtnClick();
    void OnStar_Click(int rating);

    int Rating() const { return _rating; }

  private:
    void UpdateStars();

    std::vector<Ref<GameObject>> _stars;
    Ref<engine::Button> _rateBtn;
    // The five star buttons, first star first; each sets the rating to its number.
    std::vector<Ref<engine::Button>> _starButtons;
    Ref<engine::Button> _closeButton;
    int _rating = 0;
};

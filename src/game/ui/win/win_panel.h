#pragma once
// The win screen's header and finish list: the level just won, the three cars in
// their order with the bots' nicknames and flags and "YOU" for the player, the crown
// beside a player who won, and the coin counter started. It does its work when the
// screen is first shown.
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/engine_names.h"

class Car;
class TrickCoins;

class WinPanel : public Component {
    SM_COMPONENT(WinPanel, Component)
  public:
    static constexpr float CountDelay = 1.5f;  // seconds before the counter runs
    static inline const glm::vec4 PlayerNameColor{243.0f / 255.0f, 227.0f / 255.0f, 33.0f / 255.0f,
                                                  1.0f};
    static inline const std::string PlayerName = "YOU";

    void Start() override;

    // Fills the rows from `cars` (the finish list order); rows without a car are blanked.
    void FillRows(const std::vector<Car*>& cars);

  private:
    void FillRow(std::size_t row, Car* car);

    Ref<engine::Text> _levelText;
    Ref<TrickCoins> _trickCoinsPanel;
    Ref<GameObject> _crown;
    std::vector<Ref<engine::Text>> _names;
    std::vector<Ref<engine::Image>> _flags;
};

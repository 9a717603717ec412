#pragma once
// A finish-line decoration: objects that light up where the player crosses the line. It
// watches the player's car for its finish.
#include <vector>

#include "engine/base/maths.h"
#include "game/core/engine_names.h"

class Car;

class FinishEffects : public Component {
    SM_COMPONENT(FinishEffects, Component)
  public:
    // Switches on the decorations of the active FinishEffects nearest to `position`
    // (the first found on a tie); nothing when there is none.
    static void ShowEffects(const glm::vec3& position);

    void Start() override;
    void OnDestroy() override;

  private:
    void Car_OnFinish();

    Ref<Car> _playerCar;
    std::vector<Ref<GameObject>> _activateObjects;
};

#pragma once
// The sounds of the player's race car. So far only the impact call the car body makes;
// the engine voice and landing thumps come with the sound set.
#include "game/core/engine_names.h"

class CarSounds : public Component {
    SM_COMPONENT(CarSounds, Component)
  public:
    // An impact at the given volume (0 to 1).
    void PlayHitSound(float volume);
};

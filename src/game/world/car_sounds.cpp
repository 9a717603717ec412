#include "game/world/car_sounds.h"

SM_DEFINE_COMPONENT(CarSounds) {}

void CarSounds::PlayHitSound(float /*volume*/) {
    // Silent until the car's audio source and hit clip exist.
}

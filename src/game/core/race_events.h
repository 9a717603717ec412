#pragma once
// The race start, as the cars, drivers and the stick hear it: they sit below the race
// controller that raises it and must not reach for the controller itself.
#include "game/core/engine_names.h"

struct RaceEvents {
    // Raised once when the player presses start.
    static inline Event<> OnStartGameAction;
};

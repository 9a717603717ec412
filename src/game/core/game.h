#pragma once
// Moved to game/race/game.h; this name goes once nothing includes it.
#include "game/race/game.h"

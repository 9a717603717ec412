#pragma once
// Moved to game/game_session.h; this name goes once nothing includes it.
#include "game/game_session.h"

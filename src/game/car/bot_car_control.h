#pragma once
// A bot's driver.
#include "game/core/engine_names.h"

class BotCarControl : public Component {
    SM_COMPONENT(BotCarControl, Component)
};

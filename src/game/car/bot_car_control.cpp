#include "game/car/bot_car_control.h"

SM_DEFINE_COMPONENT(BotCarControl) {}

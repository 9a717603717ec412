#include "game/tricks/car_trick_manager.h"

SM_DEFINE_COMPONENT(CarTrickManager) {}

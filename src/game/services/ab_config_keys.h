#pragma once
// The remote switches; the service knows each by the enumerator's name.
#include <string>

enum class ABConfigKeys {
    reward_x3_odd_levels_on = 0,
    edit_colors_reward_on = 1,
    level_reward_mult = 2,
    first_car_name = 3
};

std::string ABConfigKeyName(ABConfigKeys key);

/*
 * Keeps one process-wide table of built-in switch values and turns each key into the name used for
 * the service. The table starts empty; GetDefaultValues fills it and returns a copy keyed by name.
 */
#include "game/services/ab_config_defaults.h"

std::string ABConfigKeyName(ABConfigKeys key) {
    switch (key) {
        case ABConfigKeys::reward_x3_odd_levels_on:
            return "reward_x3_odd_levels_on";
        case ABConfigKeys::edit_colors_reward_on:
            return "edit_colors_reward_on";
        case ABConfigKeys::level_reward_mult:
            return "level_reward_mult";
        case ABConfigKeys::first_car_name:
            return "first_car_name";
    }
    // Reached only by a value that matches no enumerator.
    return {};
}

std::map<ABConfigKeys, ABConfigValue>& ABConfigDefaults::Storage() {
    static std::map<ABConfigKeys, ABConfigValue> dictionary;
    return dictionary;
}

const std::map<ABConfigKeys, ABConfigValue>& ABConfigDefaults::Dictionary() { return Storage(); }

// Calling this again overwrites the same four entries, so the table neither grows nor changes.
std::map<std::string, ABConfigValue> ABConfigDefaults::GetDefaultValues() {
    auto& d = Storage();
    d[ABConfigKeys::reward_x3_odd_levels_on] = RewardX3OddLevelsOn;
    d[ABConfigKeys::edit_colors_reward_on] = EditColorsRewardOn;
    d[ABConfigKeys::level_reward_mult] = LevelRewardMult;
    d[ABConfigKeys::first_car_name] = FirstCarName;
    std::map<std::string, ABConfigValue> byName;
    for (const auto& [k, v] : d) byName[ABConfigKeyName(k)] = v;
    return byName;
}

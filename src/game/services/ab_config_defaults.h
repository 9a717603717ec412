#pragma once
// The built-in value of every remote switch: the answer whenever the service cannot
// be asked or fails.
#include <map>
#include <string>
#include <variant>

#include "game/services/ab_config_keys.h"

using ABConfigValue = std::variant<bool, float, std::string>;

class ABConfigDefaults {
  public:
    ABConfigDefaults() = delete;
    static constexpr bool RewardX3OddLevelsOn = false;
    static constexpr bool EditColorsRewardOn = true;
    static constexpr float LevelRewardMult = 1.0f;
    static inline const std::string FirstCarName = "Citroen";

    // Fills Dictionary and returns the defaults keyed by each key's name.
    static std::map<std::string, ABConfigValue> GetDefaultValues();
    static const std::map<ABConfigKeys, ABConfigValue>& Dictionary();

  private:
    static std::map<ABConfigKeys, ABConfigValue>& Storage();
};

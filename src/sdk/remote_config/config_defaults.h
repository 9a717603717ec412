#pragma once
// The built-in defaults the game hands to the remote configuration.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "sdk/remote_config/config_value.h"

namespace sdk {

// Whole numbers are int64; float and double are both kept as decimal numbers.
using DefaultValue = std::variant<bool, std::int64_t, float, double, std::string>;
using RemoteConfigDefaults = std::map<std::string, DefaultValue>;

// A float default reads back as the text it was written with (1.1f gives "1.1", not
// the digits of its double widening).
ConfigValue ToConfigValue(const DefaultValue& value, ValueSource source = ValueSource::Default);

}  // namespace sdk

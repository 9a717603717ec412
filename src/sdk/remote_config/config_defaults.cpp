#include "sdk/remote_config/config_defaults.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace sdk {
namespace {

// Shortest text that reads back as the same float, always with a decimal mark or an
// exponent so it reads as a decimal number ("1.0", not "1").
std::string FloatText(float value) {
    if (!std::isfinite(value)) return {};
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

ConfigValue ToConfigValue(const DefaultValue& value, ValueSource source) {
    struct Convert {
        ValueSource source;
        ConfigValue operator()(bool v) const { return ConfigValue::Boolean(v, source); }
        ConfigValue operator()(std::int64_t v) const { return ConfigValue::Integer(v, source); }
        ConfigValue operator()(float v) const {
            return ConfigValue::Real(static_cast<double>(v), source, FloatText(v));
        }
        ConfigValue operator()(double v) const { return ConfigValue::Real(v, source); }
        ConfigValue operator()(const std::string& v) const { return ConfigValue::Text(v, source); }
    };
    return std::visit(Convert{source}, value);
}

}  // namespace sdk

/*
 * Holds a value as a kind, one typed field and a text form. The factories fill these together, and
 * the readers switch on the kind: they return the matching field, convert when nothing is lost or
 * the text parses in full, and otherwise leave the switch and reach Fail, which throws. The empty
 * kind returns zero values and never throws.
 */
#include "sdk/remote_config/config_value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace sdk {
namespace {

// The whole text must be used up, so "1.5 " and "1.5x" fail, as does an empty text. The conversion
// ignores the locale and takes no leading space or plus sign. It does accept "inf" and "nan",
// hence the finite check.
std::optional<double> ParseReal(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Exactly representable as int64: finite, no fraction, inside [-2^63, 2^63).
std::optional<std::int64_t> WholeNumber(double value) {
    // This is 2^63, which a double holds exactly. The largest int64 is one less and would round up
    // to it, so the upper bound is exclusive; casting 2^63 itself would be undefined.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(value) || value != std::trunc(value) || value < -kLimit || value >= kLimit)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc() && stop == end) return value;
    // Stops before the decimal fallback, where rounding could hide the overflow:
    // "-9223372036854775809" would become -2^63 as a double and pass as a whole number.
    if (error == std::errc::result_out_of_range) return std::nullopt;
    // Reached when digits are followed by more text: "12.0" gives 12 and "1e3" gives 1000, while
    // "12.5" is refused for its fraction.
    if (auto real = ParseReal(text)) return WholeNumber(*real);
    return std::nullopt;
}

bool EqualsNoCase(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               // The cast is needed because tolower is undefined for negative chars. Only the
               // first text is lowered, so the second must already be lower case.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

}  // namespace

const char* ToString(ValueSource source) {
    switch (source) {
        case ValueSource::Static:
            return "Static";
        case ValueSource::Default:
            return "Default";
        case ValueSource::Remote:
            return "Remote";
    }
    return "Static";
}

ConfigValue ConfigValue::Boolean(bool value, ValueSource source) {
    ConfigValue v;
    v._kind = Kind::Boolean;
    v._source = source;
    v._boolean = value;
    v._text = value ? "true" : "false";
    return v;
}

ConfigValue ConfigValue::Integer(std::int64_t value, ValueSource source) {
    ConfigValue v;
    v._kind = Kind::Integer;
    v._source = source;
    v._integer = value;
    v._text = std::to_string(value);
    return v;
}

ConfigValue ConfigValue::Real(double value, ValueSource source, std::string text) {
    ConfigValue v;
    v._kind = Kind::Real;
    v._source = source;
    v._real = value;
    // The JSON library's form: shortest round-trip text, "1.0" rather than "1".
    v._text = text.empty() ? nlohmann::json(value).dump() : std::move(text);
    return v;
}

ConfigValue ConfigValue::Text(std::string value, ValueSource source) {
    ConfigValue v;
    v._kind = Kind::Text;
    v._source = source;
    v._text = std::move(value);
    return v;
}

// Works on a copy, so the value it is called on keeps its own key.
ConfigValue ConfigValue::WithKey(std::string key) const {
    ConfigValue v = *this;
    v._key = std::move(key);
    return v;
}

bool ConfigValue::BooleanValue() const {
    switch (_kind) {
        case Kind::None:
            return false;
        case Kind::Boolean:
            return _boolean;
        case Kind::Text:
            if (EqualsNoCase(_text, "true")) return true;
            if (EqualsNoCase(_text, "false")) return false;
            break;
        // Numbers are not taken as booleans, not even 0 or 1.
        case Kind::Integer:
        case Kind::Real:
            break;
    }
    Fail("a boolean");
}

std::int64_t ConfigValue::LongValue() const {
    switch (_kind) {
        case Kind::None:
            return 0;
        case Kind::Integer:
            return _integer;
        case Kind::Real:
            // A decimal 3.0 reads as 3, but 2.5 goes on to Fail instead of being rounded.
            if (auto whole = WholeNumber(_real)) return *whole;
            break;
        case Kind::Text:
            if (auto parsed = ParseInteger(_text)) return *parsed;
            break;
        case Kind::Boolean:
            break;
    }
    Fail("a whole number");
}

double ConfigValue::DoubleValue() const {
    switch (_kind) {
        case Kind::None:
            return 0.0;
        case Kind::Integer:
            // Integers beyond 2^53 in size may round to the nearest double here.
            return static_cast<double>(_integer);
        case Kind::Real:
            return _real;
        case Kind::Text:
            if (auto parsed = ParseReal(_text)) return *parsed;
            break;
        case Kind::Boolean:
            break;
    }
    Fail("a number");
}

// Builds a message such as: Remote config value "abc" of key "speed" cannot be read as a number.
// The key part appears only on values that went through WithKey.
void ConfigValue::Fail(const char* wanted) const {
    std::string message = "Remote config value \"" + _text + "\"";
    if (!_key.empty()) message += " of key \"" + _key + "\"";
    message += " cannot be read as ";
    message += wanted;
    message += ".";
    throw ConfigValueError(message);
}

// The key is left out, so a copy from WithKey equals its original. The text counts, so equal
// numbers written differently, such as "1.0" and "1.00", are not equal.
bool ConfigValue::operator==(const ConfigValue& other) const {
    return _kind == other._kind && _source == other._source && _boolean == other._boolean &&
           _integer == other._integer && _real == other._real && _text == other._text;
}

}  // namespace sdk

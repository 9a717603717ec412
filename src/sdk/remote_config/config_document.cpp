/*
 * Converts between JSON text and typed config values. Parsing picks the value's kind from the JSON
 * type and tags it with the caller's source; writing goes by the kind and stores no source, so a
 * reader must supply it again. Number handling keeps whole and decimal numbers apart across a save
 * and load.
 */
#include "sdk/remote_config/config_document.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace sdk {

std::optional<ParsedConfigDocument> ParseConfigDocument(std::string_view text, ValueSource source,
                                                        std::string* error) {
    // With exceptions off, bad text gives a discarded value, which has to be tested before the
    // document is used as an object.
    const auto document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded() || !document.is_object()) {
        if (error) *error = document.is_discarded() ? "not valid JSON" : "not a JSON object";
        return std::nullopt;
    }
    ParsedConfigDocument parsed;
    for (const auto& [key, value] : document.items()) {
        using Type = nlohmann::json::value_t;
        switch (value.type()) {
            case Type::boolean:
                parsed.values.emplace(key, ConfigValue::Boolean(value.get<bool>(), source));
                break;
            case Type::number_integer:
                parsed.values.emplace(key, ConfigValue::Integer(value.get<std::int64_t>(), source));
                break;
            // The library gives non-negative whole numbers this type, so 5 arrives here and -5 in
            // the case above.
            case Type::number_unsigned: {
                const auto u = value.get<std::uint64_t>();
                // Up to 9223372036854775807 the number fits and stays an integer. One more becomes
                // a decimal number, which may lose low digits in the double, so the exact digits
                // are passed along as its text.
                if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    parsed.values.emplace(
                        key, ConfigValue::Integer(static_cast<std::int64_t>(u), source));
                else
                    parsed.values.emplace(
                        key, ConfigValue::Real(static_cast<double>(u), source, value.dump()));
                break;
            }
            case Type::number_float:
                parsed.values.emplace(key,
                                      ConfigValue::Real(value.get<double>(), source, value.dump()));
                break;
            case Type::string:
                parsed.values.emplace(key, ConfigValue::Text(value.get<std::string>(), source));
                break;
            default:
                parsed.skippedKeys.push_back(key);
                break;
        }
    }
    return parsed;
}

std::string WriteConfigDocument(const ConfigValues& values) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        switch (value.GetKind()) {
            case ConfigValue::Kind::Boolean:
                document[key] = value.BooleanValue();
                break;
            case ConfigValue::Kind::Integer:
                document[key] = value.LongValue();
                break;
            case ConfigValue::Kind::Real:
                // The double is written, not the stored text. A whole value such as 2.0 keeps its
                // decimal mark and so loads as a decimal number again.
                document[key] = value.DoubleValue();
                break;
            case ConfigValue::Kind::Text:
                document[key] = value.StringValue();
                break;
            // An empty value has no form in the document, so its key is left out.
            case ConfigValue::Kind::None:
                break;
        }
    }
    // Replace rather than throw on text that is not UTF-8: a bad value must not stop a save.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sdk

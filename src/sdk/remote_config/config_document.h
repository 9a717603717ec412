#pragma once
// The remote configuration's document: one JSON object of key -> boolean, number or
// text. The same form is fetched from the server and kept in the data folder.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/remote_config/config_value.h"

namespace sdk {

using ConfigValues = std::map<std::string, ConfigValue>;

struct ParsedConfigDocument {
    ConfigValues values;
    // Keys whose values are null, arrays or objects; they are left out of `values`.
    std::vector<std::string> skippedKeys;
};

// nullopt when `text` is not JSON or not a JSON object; `error` then says which.
std::optional<ParsedConfigDocument> ParseConfigDocument(std::string_view text, ValueSource source,
                                                        std::string* error = nullptr);

std::string WriteConfigDocument(const ConfigValues& values);

}  // namespace sdk

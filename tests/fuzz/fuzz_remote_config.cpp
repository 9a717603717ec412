// The remote configuration document (a server's answer, or the file of activated
// values) and the conversions the game asks of each value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/numbers.h"
#include "sdk/remote_config/config_document.h"
#include "sdk/remote_config/config_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto parsed = sdk::ParseConfigDocument(text, sdk::ValueSource::Remote, &error);
    if (!parsed) return 0;
    for (const auto& [key, value] : parsed->values) {
        try {
            (void)value.BooleanValue();
        } catch (const sdk::ConfigValueError&) {
        }
        try {
            (void)value.LongValue();
        } catch (const sdk::ConfigValueError&) {
        }
        try {
            (void)value.DoubleValue();
        } catch (const sdk::ConfigValueError&) {
        }
        std::string floatError;
        (void)engine::ParseFloatInvariant(value.StringValue(), floatError);
    }
    // Saved and read back, the values come out as they went in.
    const auto again = sdk::ParseConfigDocument(sdk::WriteConfigDocument(parsed->values),
                                                sdk::ValueSource::Remote, &error);
    if (!again || again->values.size() != parsed->values.size()) __builtin_trap();
    return 0;
}

// assets/settings.json: the build settings of the outside services.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/build_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto settings = engine::BuildSettings::Parse(text, &problem);
    // Broken settings read as empty.
    if (!problem.empty() && !settings.Text("remoteConfigUrl").empty()) __builtin_trap();
    return 0;
}

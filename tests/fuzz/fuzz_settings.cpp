// assets/settings.json: the build settings of the outside services.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/core/content_error.h"
#include "engine/core/resources.h"
#include "game/services/service_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    engine::Log::ClearLines();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const ServiceSettings s =
            ServiceSettings::Read(engine::ParseJsonOrFail(text, "settings.json"));
        // What the services rely on: an address is a web address or empty, rates are rates.
        for (const std::string* url :
             {&s.remoteConfigUrl, &s.termsUrl, &s.privacyUrl, &s.storeUrl}) {
            std::string scheme = url->substr(0, 4);
            for (char& c : scheme)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!url->empty() && scheme != "http") __builtin_trap();
        }
        if (!(s.adFaults.fillRate >= 0 && s.adFaults.fillRate <= 1)) __builtin_trap();
    } catch (const engine::ContentError&) {
    }
    return 0;
}

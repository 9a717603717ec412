// The car catalogue asset (JSONs/Car Specifications).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/content_error.h"
#include "engine/core/resources.h"
#include "game/garage/car_specifications_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string shown = "Resources/JSONs/Car Specifications.json";
    try {
        const auto catalogue =
            CarSpecificationsReader::Read(engine::ParseJsonOrFail(text, shown), shown);
        // Every accepted model can be upgraded to the top: a price for each step (more
        // prices than steps are allowed).
        for (const auto& item : catalogue.items)
            if (item.upgradePrice.size() <
                static_cast<std::size_t>(CarSpecifications::MaxUpgradeLevel))
                __builtin_trap();
    } catch (const engine::ContentError&) {
    }
    return 0;
}

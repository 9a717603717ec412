/*
 * Holds the loaded car catalogue in static state and combines its entries with the saved upgrade
 * levels. LoadJson has to run first: until then every id counts as outside the catalogue.
 */
#include "game/garage/car_specifications.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/resources.h"
#include "game/core/key_save.h"
#include "game/garage/car_specifications_reader.h"

void CarSpecifications::LoadJson() {
    auto document = engine::Resources::LoadJson(ResourcePath);
    // When Read throws, nothing is assigned, so _json and _loaded stay as they were.
    _json = CarSpecificationsReader::Read(document, "Resources/" + ResourcePath + ".json");
    _loaded = true;
}

int CarSpecifications::GetCarUpgradeLevel(int id) {
    return KeySave::GetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, id));
}

float CarSpecifications::GetCarUpgradeValue(int id) {
    return static_cast<float>(GetCarUpgradeLevel(id)) * (1.0f / MaxUpgradeLevel);
}

float CarSpecifications::GetCarPowerValue(int id) {
    return GetSpecificationValue(GetCarItem(id).power, GetCarUpgradeLevel(id));
}

CarSpecifications::Item CarSpecifications::GetCarItem(int id) {
    if (id >= 0 && id < ItemCount()) return _json.items[static_cast<std::size_t>(id)];
    engine::Log::Error("CarSpecifications: no catalogue entry for car " + std::to_string(id) +
                       (_loaded ? " (the catalogue has " + std::to_string(ItemCount()) + ")"
                                : " (the catalogue is not loaded)"));
    Item blank;
    // Keeps steps 0 to 3 indexable in the blank entry.
    blank.upgradePrice.assign(MaxUpgradeLevel, 0);
    return blank;
}

float CarSpecifications::GetSpecificationValue(const Float& specification, int level) {
    // For init 100 and max 200, level 2 gives t = 0.5 and 150; level 6 clamps to t = 1 and 200.
    const float t = std::clamp(static_cast<float>(level) * (1.0f / MaxUpgradeLevel), 0.0f, 1.0f);
    return specification.init + (specification.max - specification.init) * t;
}

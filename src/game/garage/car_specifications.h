#pragma once
// The read-only catalogue of car models, one entry per skin id: display name, coin
// price, upgrade step prices, and the health and power ranges that grow with the
// upgrade level. Read once from "JSONs/Car Specifications" before the first scene
// loads; the upgrade levels themselves live in the saved store.
#include <string>
#include <vector>

class CarSpecifications {
  public:
    CarSpecifications() = delete;

    // A figure at upgrade level 0 (`init`) and at the top level (`max`).
    struct Float {
        float init = 0.0f;
        float max = 0.0f;
    };

    // One car model. Handed out by copy: changing a copy never changes the catalogue.
    struct Item {
        std::string name;
        int price = 0;
        std::vector<int> upgradePrice;  // entry k: the price of going from level k to k + 1
        Float health;
        Float power;
    };

    struct Json {
        std::vector<Item> items;
    };

    static constexpr int MaxUpgradeLevel = 4;
    static inline const std::string ResourcePath = "JSONs/Car Specifications";

    // Reads and checks the catalogue asset. Throws engine::ContentError, naming the asset
    // and the entry, when it is missing, malformed or incomplete; the game cannot start
    // without it.
    static void LoadJson();
    static bool IsLoaded() { return _loaded; }
    static int ItemCount() { return static_cast<int>(_json.items.size()); }

    // The saved upgrade level of model `id`, 0 when never upgraded.
    static int GetCarUpgradeLevel(int id);
    // The saved level × 0.25, not clamped: exactly 1 at the top level.
    static float GetCarUpgradeValue(int id);
    // The model's power at its saved level (the drive model's upgrade value).
    static float GetCarPowerValue(int id);
    // A copy of entry `id`. An id outside the catalogue logs an error and gives a blank
    // entry (no name, zero figures, zero-priced steps) rather than reading past the end.
    static Item GetCarItem(int id);
    // init + (max - init) × t with t = level / MaxUpgradeLevel clamped to 0..1.
    static float GetSpecificationValue(const Float& specification, int level);

  private:
    static inline Json _json;
    static inline bool _loaded = false;
};

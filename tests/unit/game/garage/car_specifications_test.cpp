/*
 * Checks the car catalogue from its JSON file to the figures on the garage screens. Most tests
 * write a small catalogue into a temporary asset folder, load it into the static
 * CarSpecifications, store an upgrade level through KeySave and read the result back directly or
 * through CarSlotUIValues. Others load the shipped catalogue, or feed in broken ones and expect a
 * ContentError. The catalogue, the store and the log are static, so each test loads what it needs
 * before reading.
 */
#include "game/garage/car_specifications.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/core/resources.h"
#include "game/core/key_save.h"
#include "game/game_session.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/car_slot_ui_values.h"
#include "unit/game/garage/garage_assets.h"

namespace {

using engine::Json;

// 20 entries. Entry 0 is the worked example of the garage screens, entry 1 never
// changes with the level, the rest are filler.
Json TestCatalogue() {
    // Every entry has its own prices, so reading the wrong index shows up. Car 7 costs 700 and its
    // steps cost 17, 27, 37 and 47.
    Json items = Json::array();
    for (int i = 0; i < CarSkinManager::PlayerSkinCount; ++i)
        items.push_back({{"name", "Car " + std::to_string(i)},
                         {"price", 100 * i},
                         {"upgradePrice", {10 + i, 20 + i, 30 + i, 40 + i}},
                         {"health", {{"init", 100}, {"max", 200}}},
                         {"power", {{"init", 0.5}, {"max", 1.0}}}});
    items[1]["health"] = {{"init", 0.4}, {"max", 0.4}};
    items[1]["power"] = {{"init", 0.25}, {"max", 0.25}};
    return {{"items", items}};
}

// The engine member is built before SetUp runs, so clearing the log here also drops anything
// logged while it started. Tests can then assert that the log is empty.
class CarSpecificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::Close();
        engine::Log::ClearLines();
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        engine::Log::SetEcho(true);
        engine::Prefs::Close();
    }
    // The file must be written first, because LoadJson reads it from the asset folder and replaces
    // the catalogue held in memory.
    void Load(const Json& catalogue) {
        assets.WriteCatalogue(catalogue.dump(2));
        CarSpecifications::LoadJson();
    }
    static void SetLevel(int id, int level) {
        KeySave::SetInt(KeySave::PerSkin(KeySave::skinUpgradeLevel, id), level);
    }

    // The engine takes its asset folder from this member, so it has to be declared first.
    // Destruction runs in reverse, which ends the engine before the folder's owner.
    garage_test::GarageAssets assets;
    engine::Engine e{engine::EngineOptions{.assetDir = assets.Root()}};
};

struct LevelRow {
    int level;
    float health, speed, steering;
    const char *healthText, *speedText, *steeringText;
};

TEST_F(CarSpecificationsTest, FiguresAndTextsFollowTheLevelWithinItsRange) {
    Load(TestCatalogue());
    // health {100, 200}, power {0.5, 1}: halves in the texts round away from zero
    // (112.5 -> 113), and levels outside 0..4 stay at the ends of the range.
    const LevelRow rows[] = {
        {-1, 100, 100, 10, "100", "100", "10"},         {0, 100, 100, 10, "100", "100", "10"},
        {1, 125, 112.5f, 14.0625f, "125", "113", "14"}, {2, 150, 125, 18.75f, "150", "125", "19"},
        {3, 175, 137.5f, 24.0625f, "175", "138", "24"}, {4, 200, 150, 30, "200", "150", "30"},
        {5, 200, 150, 30, "200", "150", "30"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        // Passing a level uses it directly and ignores the saved one, so these rows need nothing
        // in the store. The form with only an id reads the saved level.
        CarSlotUIValues v(0, row.level);
        EXPECT_FLOAT_EQ(v.Health(), row.health);
        EXPECT_FLOAT_EQ(v.Speed(), row.speed);
        EXPECT_FLOAT_EQ(v.Steering(), row.steering);
        EXPECT_EQ(v.HealthString(), row.healthText);
        EXPECT_EQ(v.SpeedString(), row.speedText);
        EXPECT_EQ(v.SteeringString(), row.steeringText);
    }
    // A model whose range is empty shows the same at every level; 0.4 reads "0".
    for (int level : {0, 2, 4}) {
        // Power 0.25 gives a speed of 75 at any level. Steering is 0.4 x 75 / 1000 = 0.03, which
        // also reads as 0.
        CarSlotUIValues v(1, level);
        EXPECT_EQ(v.HealthString(), "0");
        EXPECT_EQ(v.SpeedString(), "75");
        EXPECT_EQ(v.SteeringString(), "0");
    }
}

// The upgrade value is the saved level divided by 4, and power goes that far from init to max.
// Level 2 gives 0.5 and so 0.5 + 0.5 x 0.5 = 0.75. A stored level of 5 gives 1.25, which callers
// must expect, while power and health stop at their max.
TEST_F(CarSpecificationsTest, SavedLevelDrivesPowerUpgradeValueAndDefaultFigures) {
    Load(TestCatalogue());
    // Never upgraded: level 0, the init values.
    EXPECT_EQ(CarSpecifications::GetCarUpgradeLevel(0), 0);
    EXPECT_FLOAT_EQ(CarSpecifications::GetCarPowerValue(0), 0.5f);
    EXPECT_EQ(CarSlotUIValues(0).HealthString(), "100");

    SetLevel(0, 2);
    EXPECT_FLOAT_EQ(CarSpecifications::GetCarUpgradeValue(0), 0.5f);
    EXPECT_FLOAT_EQ(CarSpecifications::GetCarPowerValue(0), 0.75f);
    EXPECT_EQ(CarSlotUIValues(0).SteeringString(), "19");
    EXPECT_EQ(CarSpecifications::GetCarUpgradeLevel(3), 0);  // levels are per model

    SetLevel(0, CarSpecifications::MaxUpgradeLevel);
    // Compared exactly on purpose: 4 / 4 has no rounding error, so code may test for a full
    // upgrade with equality.
    EXPECT_EQ(CarSpecifications::GetCarUpgradeValue(0), 1.0f);  // exactly: "fully upgraded"
    SetLevel(0, 5);
    EXPECT_FLOAT_EQ(CarSpecifications::GetCarUpgradeValue(0), 1.25f);  // not clamped
    EXPECT_FLOAT_EQ(CarSpecifications::GetCarPowerValue(0), 1.0f);     // but the power is
    EXPECT_FLOAT_EQ(CarSlotUIValues(0).Health(), 200.0f);
}

// GetCarItem returns by value, so changing the result, including its price list, leaves the
// catalogue as it was. An id outside the catalogue logs an error and gives an entry with an empty
// name and four prices, so indexing steps 0 to 3 stays in bounds.
TEST_F(CarSpecificationsTest, ItemsAreCopiesAndUnknownIdsGiveABlankEntry) {
    Load(TestCatalogue());
    CarSpecifications::Item copy = CarSpecifications::GetCarItem(7);
    EXPECT_EQ(copy.name, "Car 7");
    EXPECT_EQ(copy.price, 700);
    EXPECT_EQ(copy.upgradePrice, (std::vector<int>{17, 27, 37, 47}));
    copy.price = 1;
    copy.upgradePrice[0] = 1;
    EXPECT_EQ(CarSpecifications::GetCarItem(7).price, 700);
    EXPECT_EQ(CarSpecifications::GetCarItem(7).upgradePrice[0], 17);

    // These are the two ids just outside the valid range 0 to 19.
    for (int id : {-1, CarSkinManager::PlayerSkinCount}) {
        engine::Log::ClearLines();
        CarSpecifications::Item blank = CarSpecifications::GetCarItem(id);
        EXPECT_EQ(blank.name, "");
        EXPECT_EQ(blank.upgradePrice.size(), 4u);
        EXPECT_TRUE(engine::Log::Contains("CarSpecifications: no catalogue entry for car " +
                                              std::to_string(id) + " (the catalogue has 20)",
                                          engine::LogLevel::Error));
    }
}

// Four prices are the least a model needs; a catalogue may list more (a fifth step
// planned ahead), and the entry keeps them as they are.
TEST_F(CarSpecificationsTest, MorePricesThanUpgradeStepsAreReadAsTheyAre) {
    Json doc = TestCatalogue();
    doc["items"][9]["upgradePrice"] = {480, 720, 950, 14, 0};
    Load(doc);
    EXPECT_EQ(CarSpecifications::GetCarItem(9).upgradePrice,
              (std::vector<int>{480, 720, 950, 14, 0}));
    // The neighbouring entry must keep its four prices, and the empty log shows that a fifth price
    // is accepted without a warning.
    EXPECT_EQ(CarSpecifications::GetCarItem(8).upgradePrice, (std::vector<int>{18, 28, 38, 48}));
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(CarSpecificationsTest, ShippedCatalogueDescribesEveryPlayerModelInOrder) {
    // The fixture's engine points at the temporary folder, so the root has to change before
    // LoadJson looks for the file.
    engine::Resources::SetRoot(SM_ASSET_DIR);  // the game's own catalogue
    CarSpecifications::LoadJson();
    // Stops here when entries are missing, because the loop below would otherwise compare blank
    // ones. A longer catalogue is fine.
    ASSERT_GE(CarSpecifications::ItemCount(), CarSkinManager::PlayerSkinCount);
    // The name list is static and may have been changed by an earlier test. Resetting it makes
    // position and car id agree again.
    CarSkinManager::ResetSkinLists();
    const auto& names = CarSkinManager::PlayerSkins();
    // Starts below zero so that the free first car passes the strictly rising check.
    int previousPrice = -1;
    for (int id = 0; id < CarSkinManager::PlayerSkinCount; ++id) {
        SCOPED_TRACE("car " + std::to_string(id));
        const auto item = CarSpecifications::GetCarItem(id);
        EXPECT_EQ(item.name, names[static_cast<std::size_t>(id)]);
        // The economy: the starter is free, later models cost more, each step of an
        // upgrade costs more than the last, and power stays the drive model's 0..1.
        if (id == 0) {
            EXPECT_EQ(item.price, 0);
        }
        EXPECT_GT(item.price, previousPrice);
        previousPrice = item.price;
        ASSERT_EQ(item.upgradePrice.size(), 4u);
        EXPECT_TRUE(std::is_sorted(item.upgradePrice.begin(), item.upgradePrice.end()));
        EXPECT_GT(item.upgradePrice.front(), 0);
        EXPECT_LT(item.health.init, item.health.max);
        EXPECT_LT(item.power.init, item.power.max);
        EXPECT_GE(item.power.init, 0.0f);
        EXPECT_LE(item.power.max, 1.0f);
    }
    EXPECT_FLOAT_EQ(CarSpecifications::GetCarItem(19).power.max,
                    1.0f);  // the top car at full power
}

// ---- catalogues the game must refuse to start with ----

struct BadCatalogue {
    const char* what;
    std::function<std::string()> text;  // empty text: no file at all
    // Every one of these pieces must appear somewhere in the error message.
    std::vector<std::string> mustSay;
};

// Starts from a fresh valid catalogue each time, so a case differs from a good file only by its
// own edit.
std::string Edited(const std::function<void(Json&)>& edit) {
    Json doc = TestCatalogue();
    edit(doc);
    return doc.dump(1);
}

// Each message must fit on one line, start with the asset's path and say which entry or field is
// at fault. Where an entry is to blame, both its index and its name are expected, as in items[3]
// "Car 3".
TEST_F(CarSpecificationsTest, BadCataloguesStopWithOneLineNamingAssetAndEntry) {
    const BadCatalogue cases[] = {
        {"missing", [] { return std::string(); }, {"file not found"}},
        {"malformed",
         [] { return std::string("{ \"items\": [ { \"name\": \"Citroen\", "); },
         {"malformed JSON", "line 1"}},
        {"not an object", [] { return std::string("[]"); }, {"\"items\""}},
        {"19 entries",
         [] { return Edited([](Json& d) { d["items"].erase(d["items"].size() - 1); }); },
         {"items: has 19 entries; 20 are needed"}},
        {"3 upgrade prices",
         [] { return Edited([](Json& d) {
                  d["items"][3]["upgradePrice"] = {1, 2, 3};
              }); },
         {"items[3] \"Car 3\"", "\"upgradePrice\" has 3 entries; at least 4"}},
        {"no power",
         [] { return Edited([](Json& d) { d["items"][5].erase("power"); }); },
         {"items[5] \"Car 5\"", "\"power\" is missing"}},
        {"price as text",
         [] { return Edited([](Json& d) { d["items"][2]["price"] = "200"; }); },
         {"items[2] \"Car 2\"", "\"price\""}},
        {"health without max",
         [] { return Edited([](Json& d) { d["items"][9]["health"].erase("max"); }); },
         {"items[9] \"Car 9\"", "\"health\" needs a number \"max\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = c.text();
        // The previous case's file would otherwise still be there, and the case without a file
        // would read it. Removing a file that does not exist is not an error.
        std::filesystem::remove(assets.Root() + "/Resources/JSONs/Car Specifications.json");
        if (!text.empty()) assets.WriteCatalogue(text);
        try {
            CarSpecifications::LoadJson();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "the catalogue was accepted";
        } catch (const engine::ContentError& error) {
            const std::string line = error.what();
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            // Searching backwards from position 0 can only match at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(line.rfind("Resources/JSONs/Car Specifications.json", 0), 0u) << line;
            for (const auto& part : c.mustSay)
                EXPECT_NE(line.find(part), std::string::npos) << line;
        }
    }
}

// Building the session does not check the catalogue; Start does, and it throws before asking for
// the first scene. The same session can be started again once the file is good, so a refused start
// must leave nothing half done.
TEST(CarCatalogueStartUpTest, SessionStartRefusesABadCatalogueBeforeAnySceneLoads) {
    engine::Prefs::Close();
    garage_test::GarageAssets assets;
    assets.Write("build.json", R"({ "scenes": ["Scenes/Start", "Scenes/Level 1"] })");
    assets.Write("Scenes/Start.json", R"({ "objects": [ { "id": "a", "name": "Marker" } ] })");
    assets.WriteCatalogue(Edited([](Json& d) { d["items"][0]["upgradePrice"] = Json::array(); }));
    SessionOptions options;
    options.assetDir = assets.Root();
    options.persistentStore = false;
    GameSession session(options);
    EXPECT_THROW(session.Start(), engine::ContentError);
    // Gives a requested scene two frames to appear, so that the name Untitled really means none
    // was asked for.
    session.engine().RunFrames(2);
    EXPECT_EQ(session.engine().activeScene()->name(), "Untitled");  // Start never asked for it

    assets.WriteCatalogue(TestCatalogue().dump());
    session.Start();
    session.engine().RunFrames(2);
    EXPECT_EQ(session.engine().activeScene()->name(), "Start");
    EXPECT_EQ(CarSpecifications::GetCarItem(0).name, "Car 0");
}

}  // namespace

/*
 * Checks which car model a race car wears. A model's id is its index in one of two lists, one for
 * players and one for bots, and a remote setting may swap the player list's first entry once per
 * run. The player's car takes its id from the saved choice, while bots draw at random among models
 * no living bot wears and give theirs back when destroyed. Lists, used models and the paint
 * subscriber are static, so both fixtures reset the lists around each test.
 */
#include "game/garage/car_skin_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/base/random.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "game/core/key_save.h"
#include "game/game_components.h"
#include "game/garage/car_skin.h"
#include "unit/game/garage/garage_assets.h"

namespace {

// The index is the id that the saved choice refers to, so moving a name would put players into a
// different car.
const CarSkinManager::PlayerSkinList ShippedOrder = {
    "Citroen",      "Mustang",      "BMW M3",           "Toyota_AE86", "Porsche911",
    "Nissan_GTR50", "Toonsportcar", "Gelenwagen",       "Tesla",       "Policecar",
    "Batmobile",    "Peugeot406",   "Cadillac",         "Chaika",      "1969 AMX",
    "Delorean",     "Ambulance",    "Minibus_IceCream", "GMC-A",       "Phantom"};

// The lists and the first-car switch, without any scene.
class SkinListTest : public ::testing::Test {
  protected:
    // Undoes a swap made by an earlier test and clears the log, so warnings can be counted from
    // zero.
    void SetUp() override {
        CarSkinManager::ResetSkinLists();
        engine::Log::ClearLines();
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        CarSkinManager::ResetSkinLists();
        engine::Log::SetEcho(true);
    }
};

TEST_F(SkinListTest, ListsHoldTheModelsInIdOrder) {
    EXPECT_EQ(CarSkinManager::PlayerSkins(), ShippedOrder);  // no remote config: no switch
    // Some models are in both lists under different ids: Tesla is 8 for players and 3 for bots. An
    // id means nothing without its list.
    const CarSkinManager::BotSkinList bots = {"1969 AMX",
                                              "Mustang",
                                              "Phantom",
                                              "Tesla",
                                              "Lamborghini_Urus",
                                              "Oldsmobile",
                                              "Pontiac_Firebird",
                                              "RetrocarA",
                                              "Porsche911",
                                              "Universal",
                                              "Volkswagen_Fanwagen",
                                              "Ecto"};
    EXPECT_EQ(CarSkinManager::BotSkins(), bots);
    EXPECT_FALSE(CarSkinManager::abSkinCheck);
}

TEST_F(SkinListTest, FirstCarSwitchTradesPlacesWithCitroenOncePerRun) {
    // Citroen is already first, so nothing is swapped and the one switch of the run is not used
    // up: Tesla still works below.
    CarSkinManager::ApplyFirstCarName("Citroen");
    EXPECT_EQ(CarSkinManager::PlayerSkins(), ShippedOrder);
    EXPECT_FALSE(CarSkinManager::abSkinCheck);

    CarSkinManager::ApplyFirstCarName("Tesla");
    auto expected = ShippedOrder;
    // Tesla is at index 8, so those two ids trade models and the other eighteen keep theirs.
    std::swap(expected[0], expected[8]);
    EXPECT_EQ(CarSkinManager::PlayerSkins(), expected);
    EXPECT_TRUE(CarSkinManager::abSkinCheck);
    EXPECT_EQ(CarSkinManager::GetPlayerCarIconPath(0), "Sprites/Cars/Tesla");
    EXPECT_EQ(CarSkinManager::GetPlayerCarIconPath(8), "Sprites/Cars/Citroen");

    CarSkinManager::ApplyFirstCarName("Phantom");  // a second switch changes nothing
    EXPECT_EQ(CarSkinManager::PlayerSkins(), expected);
}

TEST_F(SkinListTest, UnknownFirstCarKeepsTheOrderAndWarnsOnce) {
    // Not a player model: a bot-only model, and a near miss in case.
    for (const std::string name : {"Lamborghini_Urus", "tesla"}) {
        // The reset also lets the warning appear again; otherwise the second name could not
        // produce its own.
        CarSkinManager::ResetSkinLists();
        engine::Log::ClearLines();
        CarSkinManager::ApplyFirstCarName(name);
        // The repeated call is what tests the limit of one warning.
        CarSkinManager::ApplyFirstCarName(name);
        EXPECT_EQ(CarSkinManager::PlayerSkins(), ShippedOrder) << name;
        const std::string warning = "CarSkinManager: first_car_name \"" + name +
                                    "\" is not a player car model; the car list keeps its order";
        // Counted rather than searched for, since a search would also pass with two warnings.
        int warnings = 0;
        for (const auto& line : engine::Log::Lines())
            if (line.level == engine::LogLevel::Warning && line.text == warning) ++warnings;
        EXPECT_EQ(warnings, 1) << name;
    }
}

// Race cars dressed from small templates of every model.
class CarSkinManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::Close();
        CarSkinManager::ResetSkinLists();
        // An empty function drops the subscriber of an earlier test, whose captured locals no
        // longer exist.
        CarSkinManager::SetPaintSubscriber({});
        // Bot models are drawn at random; the seed makes a failing draw repeatable.
        engine::Random::InitState(7);
        engine::Log::ClearLines();
        engine::Log::SetEcho(false);
        RegisterGameComponents();
        for (const auto& name : ShippedOrder) assets.WriteCarTemplate(name);
        for (const auto& name : CarSkinManager::BotSkins()) assets.WriteCarTemplate(name);
    }
    void TearDown() override {
        CarSkinManager::ResetSkinLists();
        CarSkinManager::SetPaintSubscriber({});
        engine::Log::SetEcho(true);
        engine::Prefs::Close();
    }
    CarSkinManager* NewCar(const std::string& name) {
        return GameObject::Create(name)->AddComponent<CarSkinManager>();
    }
    // Inactive skins count as well, so 0 means that the car has no model at all.
    static int SkinChildren(const CarSkinManager& manager) {
        return static_cast<int>(manager.gameObject().GetComponentsInChildren<CarSkin>(true).size());
    }

    garage_test::GarageAssets assets;
    engine::Engine e{engine::EngineOptions{.assetDir = assets.Root()}};
};

TEST_F(CarSkinManagerTest, PlayerCarWearsTheSelectedModelAndIsHandedToPainting) {
    KeySave::SetInt(KeySave::selectedSkinId, 5);
    std::vector<std::pair<GameObject*, int>> painted;
    // Set before the car is dressed, because the handover happens inside SetPlayerSkin.
    CarSkinManager::SetPaintSubscriber(
        [&](GameObject& skin, int id) { painted.emplace_back(&skin, id); });
    CarSkinManager* car = NewCar("Player");
    std::vector<CarSkin*> changes;
    // The listener must also be in place before SetPlayerSkin. It collects each skin it is given,
    // so a change raised twice would fail the comparison.
    car->OnSkinChange.Add([&](CarSkin& skin) { changes.push_back(&skin); });

    car->SetPlayerSkin();
    CarSkin* skin = car->ActiveSkin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->gameObject().name, "Nissan_GTR50");
    EXPECT_EQ(skin->transform().parent(), &car->transform());
    EXPECT_EQ(skin->Id(), 5);
    // Bots get the tag "Bot" on their model; the player's model must not carry it.
    EXPECT_EQ(skin->gameObject().tag, "Untagged");
    EXPECT_EQ(changes, std::vector<CarSkin*>{skin});
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].first, &skin->gameObject());
    EXPECT_EQ(painted[0].second, 5);

    // The wheels point into the new instance, not into the template.
    const auto& wheels = skin->WheelColliders();
    // The loop indexes four wheels, so any other count has to stop the test here.
    ASSERT_EQ(wheels.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(wheels[static_cast<std::size_t>(i)]);
        // Instantiating must redirect the template's references. A wheel still pointing into the
        // template would not be a child of this skin.
        EXPECT_TRUE(wheels[static_cast<std::size_t>(i)]->transform().IsChildOf(skin->transform()));
        EXPECT_EQ(skin->WheelMeshes()[static_cast<std::size_t>(i)]->parent(),
                  &wheels[static_cast<std::size_t>(i)]->transform());
    }
    EXPECT_EQ(skin->WheelComponents<engine::WheelCollider>()[2], wheels[2].Get());
    // The result has one entry for each wheel and null where a wheel lacks the component, so
    // indices keep matching the wheels.
    EXPECT_EQ(skin->WheelComponents<CarSkin>(), std::vector<CarSkin*>(4, nullptr));
}

TEST_F(CarSkinManagerTest, PlayerSkinFollowsTheSwitchedListAndSurvivesABadSavedId) {
    CarSkinManager::ApplyFirstCarName("Tesla");
    CarSkinManager* car = NewCar("Player");
    car->SetPlayerSkin();  // selectedSkinId never written: 0
    EXPECT_EQ(car->ActiveSkin()->gameObject().name, "Tesla");

    // Valid ids are 0 to 19, so 42 falls back to 0, which after the switch is Tesla.
    KeySave::SetInt(KeySave::selectedSkinId, 42);
    CarSkinManager* other = NewCar("Player 2");
    other->SetPlayerSkin();
    ASSERT_NE(other->ActiveSkin(), nullptr);
    EXPECT_EQ(other->ActiveSkin()->Id(), 0);
    EXPECT_TRUE(
        engine::Log::Contains("CarSkinManager: saved selectedSkinId 42 is not a player car model; "
                              "dressing the car as model 0",
                              engine::LogLevel::Warning));
}

TEST_F(CarSkinManagerTest, MissingTemplateLogsAndLeavesTheCarBare) {
    // SetUp wrote this template; removing it makes the saved choice, model 1, valid but impossible
    // to load.
    std::filesystem::remove(assets.Root() + "/Resources/Prefabs/Cars/Mustang.json");
    KeySave::SetInt(KeySave::selectedSkinId, 1);
    CarSkinManager* car = NewCar("Player");
    int changes = 0;
    car->OnSkinChange.Add([&](CarSkin&) { ++changes; });
    car->SetPlayerSkin();
    EXPECT_EQ(car->ActiveSkin(), nullptr);
    // Listeners receive a skin by reference, so without a model the event must not be raised.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(SkinChildren(*car), 0);
    EXPECT_TRUE(engine::Log::Contains("CarSkinManager: no car template at Prefabs/Cars/Mustang",
                                      engine::LogLevel::Error));
}

TEST_F(CarSkinManagerTest, LiveBotsNeverShareAModelAndADestroyedBotFreesItsOwn) {
    std::vector<CarSkinManager*> bots;
    std::set<int> worn;
    // Exactly as many bots as models, so by the last one a single model is left to draw.
    for (int i = 0; i < CarSkinManager::BotSkinCount; ++i) {
        CarSkinManager* bot = NewCar("Bot " + std::to_string(i));
        bot->SetBotRandomSkin();
        CarSkin* skin = bot->ActiveSkin();
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->gameObject().tag, "Bot");
        // Ties the id to the bot list; the player list has other names at most of these indices.
        EXPECT_EQ(skin->gameObject().name,
                  CarSkinManager::BotSkins()[static_cast<std::size_t>(skin->Id())]);
        worn.insert(skin->Id());
        bots.push_back(bot);
    }
    // A set drops duplicates, so twelve entries from twelve bots prove that no model repeats.
    EXPECT_EQ(worn.size(), 12u);
    EXPECT_EQ(CarSkinManager::BotUsedSkins().size(), 12u);

    // The player's car leaving takes no model away from a bot.
    CarSkinManager* player = NewCar("Player");
    // The player wears player model 0 while a bot holds bot model 0. Removing the player by id
    // alone would wrongly free the bot's.
    player->SetPlayerSkin();
    engine::Destroy(&player->gameObject());
    // Destroy takes effect with the frame, so the list is read only after one has run.
    e.RunFrame();
    EXPECT_EQ(CarSkinManager::BotUsedSkins().size(), 12u);

    // Read now, because the skin goes with the bot.
    const int freed = bots[4]->ActiveSkin()->Id();
    engine::Destroy(&bots[4]->gameObject());
    e.RunFrame();
    EXPECT_EQ(CarSkinManager::BotUsedSkins().size(), 11u);
    CarSkinManager* next = NewCar("Bot again");
    next->SetBotRandomSkin();
    EXPECT_EQ(next->ActiveSkin()->Id(), freed);  // the only free model
    // A newly taken model is appended, so the last entry belongs to the latest bot.
    EXPECT_EQ(CarSkinManager::BotUsedSkins().back(), freed);
}

// With all twelve models taken, drawing until a free one turns up would never end. The thirteenth
// bot has to settle for a repeat and log a warning.
TEST_F(CarSkinManagerTest, MoreBotsThanModelsRepeatAModelInsteadOfHanging) {
    for (int i = 0; i < CarSkinManager::BotSkinCount; ++i) NewCar("Bot")->SetBotRandomSkin();
    CarSkinManager* extra = NewCar("Bot 13");
    extra->SetBotRandomSkin();
    ASSERT_NE(extra->ActiveSkin(), nullptr);
    EXPECT_TRUE(engine::Log::Contains(
        "CarSkinManager: all 12 bot car models are in use; a bot model repeats",
        engine::LogLevel::Warning));
    // The repeated model is listed twice, one entry for each bot that wears it.
    EXPECT_EQ(CarSkinManager::BotUsedSkins().size(), 13u);
    // Takes effect at once, so no frame is needed. Only one of the two equal entries goes;
    // dropping both would mark a model as free that another bot still wears.
    engine::DestroyImmediate(&extra->gameObject());
    EXPECT_EQ(CarSkinManager::BotUsedSkins().size(), 12u);
}

TEST_F(CarSkinManagerTest, TheLevelUnloadReturnsEveryBotModel) {
    for (int i = 0; i < 3; ++i) NewCar("Bot")->SetBotRandomSkin();
    EXPECT_EQ(CarSkinManager::BotUsedSkins().size(), 3u);
    // The new scene replaces the old one and its bots, so the static list must not carry their
    // models into the next level.
    e.CreateScene("Next level");
    EXPECT_TRUE(CarSkinManager::BotUsedSkins().empty());
}

}  // namespace

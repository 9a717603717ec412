// Biome presets: looked up by type, read from the shipped table, and put on the level's
// render settings; an unknown biome in a scene falls back to the first preset.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/components/render_settings.h"
#include "game/game_components.h"
#include "game/world/biom_manager.h"
#include "game/world/biom_settings.h"
#include "unit/game/world/world_test_support.h"

namespace {

// Tests that need a level call Level, which builds a sun and a biome manager in the engine's
// scene; the table tests use only the presets.
class Biomes : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The last test counts the warnings in the whole log, so lines left by an earlier test
        // would spoil its total.
        Log::ClearLines();
        RegisterGameComponents();
    }
    BiomManager* Level(const engine::Json& biomType) {
        GameObject* sun = GameObject::Create("Sun");
        settings = sun->AddComponent<engine::RenderSettings>();
        GameObject* o = GameObject::Create("Biome");
        // Kept inactive while the biome is written, so the value is in place before the manager is
        // switched on.
        o->SetActive(false);
        auto* manager = o->AddComponent<BiomManager>();
        engine::LoadContext ctx;
        ctx.file = "Scenes/Test.json";
        // Goes through the field's registered reader with a JSON value, which lets a test pass a
        // name that no BiomType has, such as "Jungle".
        manager->GetType().Find("_biomType")->read(*manager, biomType, ctx);
        o->SetActive(true);
        e.RunFrame();
        return manager;
    }

    engine::Engine e;
    // Null until Level has run.
    engine::RenderSettings* settings = nullptr;
};

TEST_F(Biomes, GetBiomFindsTheFirstPresetOfATypeOrNone) {
    BiomSettings table;
    BiomSettings::Biom a, b, c;
    a.biomType = BiomType::City;
    a.ambientIntensity = 1;
    b.biomType = BiomType::Space;
    c.biomType = BiomType::City;
    c.ambientIntensity = 2;
    // City goes in twice, with intensity 1 and then 2; getting 1 back shows that the earlier entry
    // wins.
    for (const auto& biom : {a, b, c}) table.Add(biom);
    ASSERT_NE(table.GetBiom(BiomType::City), nullptr);
    EXPECT_EQ(table.GetBiom(BiomType::City)->ambientIntensity, 1.0f);
    EXPECT_EQ(table.GetBiom(BiomType::Space)->biomType, BiomType::Space);
    EXPECT_EQ(table.GetBiom(BiomType::Clouds), nullptr);
}

TEST_F(Biomes, TheShippedTableHasEveryBiome) {
    const BiomSettings table = BiomSettings::Load();
    // The types are listed by hand, so a new biome is covered only once it is added here.
    for (BiomType type : {BiomType::Default, BiomType::Clouds, BiomType::City, BiomType::Space})
        EXPECT_NE(table.GetBiom(type), nullptr) << BiomTypeName(type);
}

TEST_F(Biomes, ALevelWearsItsBiomesSkyLightAndAmbient) {
    BiomManager* manager = Level("Space");
    const BiomSettings table = BiomSettings::Load();  // kept: the preset points into it
    const BiomSettings::Biom* space = table.GetBiom(BiomType::Space);
    ASSERT_NE(manager->Applied(), nullptr);
    EXPECT_EQ(manager->Applied()->biomType, BiomType::Space);
    EXPECT_EQ(settings->skyTop, space->skybox.top);
    EXPECT_EQ(settings->skyStars, space->skybox.stars);
    EXPECT_EQ(settings->ambient, glm::vec3(space->ambientLight) * space->ambientIntensity);
    // Directions are compared rather than angles, since different Euler angles can describe the
    // same rotation; a roll about the light's own axis goes unnoticed.
    const glm::vec3 sunAxis = settings->transform().forward();
    const glm::vec3 expected =
        engine::QuatFromEulerDegrees(space->lightAngles) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::distance(sunAxis, expected), 0.0f, 1e-4f);
    EXPECT_FALSE(world_test::Logged("biome", engine::LogLevel::Warning));
}

TEST_F(Biomes, AnUnknownBiomeUsesTheFirstPresetWithAWarning) {
    BiomManager* manager = Level("Jungle");
    ASSERT_NE(manager->Applied(), nullptr);
    EXPECT_EQ(manager->Applied()->biomType, BiomSettings::Load().Bioms().front().biomType);
    EXPECT_TRUE(world_test::Logged("Unknown biome \"Jungle\"", engine::LogLevel::Warning));
    int warnings = 0;
    // Each comparison adds 0 or 1, and the text is not looked at, so an unrelated warning also
    // fails the test.
    for (const auto& line : Log::Lines()) warnings += line.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
}

}  // namespace

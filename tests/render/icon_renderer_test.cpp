// The icon renderer on the offscreen GPU: a run over three car models writes three PNGs
// named after them at the picture size with the model drawn on a clear backdrop; a run
// started again mid-way begins from the first model; centring takes the world origin
// into the box it centres.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/render_system.h"
#include "engine/render/texture.h"
#include "game/debug/make_textures.h"
#include "game/game_components.h"
#include "game/garage/car_render_manager.h"
#include "game/garage/display_copy.h"
#include "game/race/game.h"
#include "support/offscreen_game.h"

using namespace engine;

namespace {

// Runs the icon maker inside a bare scene and judges it by the files it writes, the log lines it
// leaves and the order in which it places models. SetUp puts the maker on the same object as its
// camera and hooks its placement event, which fills a list of names. A case then starts a run and
// steps frames until the maker is no longer rendering. The centring case needs no run and calls
// the static helpers directly.
class IconRenderer : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        // One case counts success lines, so lines left from earlier tests must go first.
        Log::ClearLines();
        Prefs::Close();
        e = std::make_unique<Engine>(EngineOptions{true, SM_ASSET_DIR});
        RegisterGameComponents();
        ASSERT_EQ(test_support::InstallOffscreenDisplay(64, 64).device().Mode(),
                  render::DeviceMode::Offscreen);
        e->CreateScene("Make Textures", 0);
        // One folder per test: the tests run side by side, and each clears its own.
        folder = std::filesystem::path(SM_TEST_OUT) /
                 (std::string("icons-test-") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Old pictures are removed so that a PNG from an earlier run cannot satisfy a check; a
        // folder that does not exist yet is no error here.
        std::filesystem::remove_all(folder);
        GameObject* eye = GameObject::Create("Icon Camera");
        eye->transform().SetPosition({0, 2, 9});
        // The eye stands at z 9 and is turned half round to look back towards the origin, tilted
        // down a little because it is 2 units up.
        eye->transform().SetLocalEulerAngles({10, 180, 0});
        auto* camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 30.0f;
        // The mask has a single bit set, so only objects on that layer are drawn into the picture.
        camera->cullingMask = 1u << DisplayCopy::RenderCarLayer;
        camera->clearFlags = CameraClear::SolidColor;
        // Zero alpha in the backdrop is what the clear-pixel count later relies on.
        camera->backgroundColor = glm::vec4(0.0f);
        maker = eye->AddComponent<MakeTextures>();
        // The picture size differs from the 64 by 64 display, so a picture taken at display size
        // would fail the size checks.
        maker->SetTextureSize({48, 32});
        maker->SetCenteringByBounds(true);
        maker->SetOutputFolder(folder.string());
        maker->SetObjects({"Prefabs/Cars/Citroen", "Prefabs/Cars/Tesla", "Prefabs/Cars/Ambulance"});
        // The handler writes into the fixture, which is sound because TearDown destroys the
        // engine, and the maker with it, while the list still exists.
        maker->OnObjectPlaced.Add([this](GameObject& car) {
            placed.push_back(car.name);
            CarRenderManager::FixCar(car);
        });
    }
    void TearDown() override {
        e.reset();
        Prefs::Close();
    }
    // Returns false if the run is still going at the limit, so callers assert on the result before
    // they look at files.
    bool RunUntilDone(double limit = 10) {
        return test_support::RunUntil(
            *e, [this] { return !maker->IsRendering(); }, limit);
    }
    std::unique_ptr<Engine> e;
    MakeTextures* maker = nullptr;
    std::filesystem::path folder;
    std::vector<std::string> placed;
};

TEST_F(IconRenderer, ARunOverThreeModelsWritesThreePicturesNamedAfterThem) {
    maker->StartRendering();
    ASSERT_TRUE(RunUntilDone());
    EXPECT_TRUE(Log::Contains("Success make textures for 3 objects"));
    for (const char* name : {"Citroen", "Tesla", "Ambulance"}) {
        SCOPED_TRACE(name);
        render::Texture icon;
        ASSERT_TRUE(icon.LoadPng((folder / (std::string(name) + ".png")).string()));
        EXPECT_EQ(icon.Width(), 48);
        EXPECT_EQ(icon.Height(), 32);
        // Only fully opaque and fully clear pixels are counted; blended edge pixels fall in
        // neither group. Of 1536 pixels, more than 76 must be opaque and more than 153 clear.
        int model = 0, clear = 0;
        for (const render::Color32 p : icon.GetPixels()) {
            model += p.a == 255;
            clear += p.a == 0;
        }
        EXPECT_GT(model, 48 * 32 / 20) << "the model is drawn";
        EXPECT_GT(clear, 48 * 32 / 10) << "round it the backdrop is clear";
    }
    EXPECT_EQ(maker->ActiveObject()->name, "Ambulance") << "the last model stays on stage";
}

TEST_F(IconRenderer, StartingAgainMidRunStartsOverFromTheFirstModel) {
    maker->StartRendering();
    for (int frame = 0; frame < 40; ++frame) e->RunFrame();  // into the second model's wait
    // Guards the frame count above: the restart only tests a mid-run stop if exactly two models
    // have been placed by now.
    ASSERT_EQ(placed.size(), 2u);
    maker->StartRendering();
    ASSERT_TRUE(RunUntilDone());
    // The first two names come from the stopped run and the last three from the full one.
    EXPECT_EQ(placed,
              (std::vector<std::string>{"Citroen", "Tesla", "Citroen", "Tesla", "Ambulance"}));
    EXPECT_EQ(maker->WrittenFiles().size(), 3u);
    int lines = 0;
    for (const auto& line : Log::Lines())
        lines += line.text == "Success make textures for 3 objects";
    EXPECT_EQ(lines, 1) << "the stopped run never finished";
}

TEST_F(IconRenderer, CentringEnclosesTheOriginWithTheModel) {
    GameObject* car = Instantiate(*Resources::LoadPrefab("Prefabs/Cars/Tesla"));
    // Measured before the move, as the reference for the box after it.
    const render::Bounds own = MakeTextures::BoundsWithOrigin(*car);
    // Far off to the side and above: its own box no longer holds the origin.
    car->transform().SetPosition({20, 5, 0});
    const render::Bounds away = MakeTextures::BoundsWithOrigin(*car);
    // The model now lies wholly on the positive side in x and y, so the origin itself forms the
    // lower edge of the box.
    EXPECT_FLOAT_EQ(away.min.x, 0.0f);
    EXPECT_FLOAT_EQ(away.min.y, 0.0f);
    EXPECT_NEAR(away.max.x, own.max.x + 20.0f, 1e-3f);
    MakeTextures::CenterByBounds(*car);
    // The position is set to the negated centre, not shifted by it. If the model's own box reached
    // to x = 1, the enlarged box would run from 0 to 21 and the car would end at -10.5, wherever
    // it stood before.
    const glm::vec3 expected = -away.Center();
    EXPECT_NEAR(car->transform().position().x, expected.x, 1e-3f);
    EXPECT_NEAR(car->transform().position().y, expected.y, 1e-3f);
    EXPECT_NEAR(car->transform().position().z, expected.z, 1e-3f);
    EXPECT_NEAR(expected.x, -(20.0f + own.max.x) / 2.0f, 1e-3f) << "the centre of model and origin";
}

}  // namespace

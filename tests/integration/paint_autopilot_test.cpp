// The autopilot's run through the first garages: on the first level whose garage shows
// a paint button it opens the paint screen, repaints the car and saves. The data folder
// then holds the painted palette, a 512 x 512 PNG unlike the factory one, the report of
// the opening names that level, and the next race car wears the colours.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/autopilot.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/png_header.h"
#include "engine/ui/button.h"
#include "game/car/player_car_control.h"
#include "game/core/key_save.h"
#include "game/game_session.h"
#include "game/garage/car_skin.h"
#include "game/garage/car_skin_manager.h"
#include "game/paint/color_manager.h"
#include "game/paint/palette_file.h"
#include "game/race/game.h"
#include "sdk/analytics/analytics_sdk.h"
#include "support/headless_options.h"

namespace {

TEST(PaintByTheAutopilot, TheFirstGarageWithAPaintButtonGetsTheCarRepaintedAndSaved) {
    engine::Log::SetEcho(false);
    Game::ResetFirstLaunch();
    sdk::AnalyticsSdk::ClearRecent();
    GameSession session(test_support::HeadlessOptions(5));
    session.Start();
    auto& e = session.engine();
    Autopilot::Options options;
    options.takeRewards = true;
    Autopilot pilot(options);
    // The level on which a paint button could first be pressed (for more than a passing
    // frame), and the one painted on.
    int firstPaintable = 0, paintedOnLevel = 0;
    double pressableSince = -1;
    const double end = e.time().time + 600;
    for (;;) {
        ASSERT_LT(e.time().time, end) << "no paint screen in the first levels";
        e.RunFrame();
        pilot.Tick();
        Game* game = Game::Instance();
        if (!game) continue;
        if (!firstPaintable) {
            bool pressable = false;
            for (engine::Button* b : e.FindObjectsOfType<engine::Button>())
                pressable |= (b->gameObject().name == "Paint Button" ||
                              b->gameObject().name == "Paint Ads Button") &&
                             b->isActiveAndEnabled() && b->IsInteractable();
            if (!pressable) pressableSince = -1;
            if (pressable && pressableSince < 0) pressableSince = e.time().unscaledTime;
            if (pressable && e.time().unscaledTime - pressableSince > 0.1)
                firstPaintable = game->Level();
        }
        if (pilot.painter().done() && !paintedOnLevel) paintedOnLevel = game->Level();
        if (paintedOnLevel && game->Level() > paintedOnLevel) break;
    }
    EXPECT_GE(firstPaintable, 2) << "the garage opens from the second level on";
    EXPECT_EQ(paintedOnLevel, firstPaintable);
    EXPECT_EQ(pilot.painter().rowsPainted(), 2);

    const std::filesystem::path file =
        engine::DataFolder::Path() / std::string(PaletteFile::FileName);
    const std::optional<std::string> bytes = engine::ReadFile(file);
    ASSERT_TRUE(bytes) << file;
    const auto size = engine::render::ReadPngSize(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 512);
    EXPECT_EQ(size->height, 512);
    engine::render::Texture saved(512, 512, engine::render::TextureFormat::Rgb8);
    ASSERT_EQ(PaletteFile::Read(file, saved), PaletteFile::ReadResult::Loaded);
    const auto factory = engine::LoadTexture("Textures/All_gradients");
    int differing = 0;
    for (int y = 8; y < 512; y += 16)
        for (int x = 8; x < 512; x += 16) {
            const auto a = saved.GetPixel(x, y), b = factory->GetPixel(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_GE(differing, 2 * 16 - 2) << "two rows of 16 cells repainted";

    const auto report = sdk::AnalyticsSdk::Last("skin_customize");
    ASSERT_TRUE(report);
    EXPECT_EQ(std::get<std::int64_t>(*report->Find("level_number")), paintedOnLevel);

    // The race car of the next level wears the palette exactly when it is of the painted
    // model (the collection may have given the player another one meanwhile).
    ASSERT_NE(PlayerCarControl::Instance(), nullptr);
    e.RunFrame();
    CarSkinManager* skins =
        PlayerCarControl::Instance()->gameObject().GetComponent<CarSkinManager>();
    ASSERT_NE(skins->ActiveSkin(), nullptr);
    const bool paintedModel =
        skins->ActiveSkin()->Id() == ColorManager::Instance()->customizedSkinId();
    for (auto* mr :
         skins->ActiveSkin()->gameObject().GetComponentsInChildren<engine::MeshRenderer>())
        EXPECT_EQ(mr->sharedMaterial().mainTexture == ColorManager::Instance()->textureRW(),
                  paintedModel)
            << mr->gameObject().name;
}

}  // namespace

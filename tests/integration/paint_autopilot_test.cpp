// The autopilot's run through the first garages: on the first level whose garage shows
// a paint button it opens the paint screen, repaints the car and saves. The data folder
// then holds the painted palette, a 512 x 512 PNG unlike the factory one, the report of
// the opening names that level, and the next race car wears the colours. Later visits
// come now and then, not for every new top car.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/autopilot_painter.h"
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
#include "support/game_process.h"
#include "support/headless_options.h"

namespace {

// Cells of the palette's grid (16 x 16 pixels each) whose colour differs between the two.
int CellsThatDiffer(const engine::render::Texture& a, const engine::render::Texture& b) {
    int differing = 0;
    for (int y = 8; y < 512; y += 16)
        for (int x = 8; x < 512; x += 16) {
            const auto p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            differing += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    return differing;
}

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
    EXPECT_GE(CellsThatDiffer(saved, *factory), 2 * 16 - 2) << "two rows of 16 cells repainted";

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

// The program's own autopilot over six levels: it paints on the first garage, and after
// that comes back for a car a new top car has wiped only every RepaintLevels levels, not
// for every new top car, so the run still ends with a painted car on disk.
TEST(PaintByTheAutopilot, TheProgramRepaintsNowAndThenAndEndsWithAPaintedCar) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("sm-paint-pacing-" + std::to_string(::getpid()));
    fs::remove_all(root);
    test_support::GameLaunch launch;
    launch.args = {"--headless", "--autopilot", "--seed",     "5",
                   "--levels",   "6",           "--data-dir", (root / "data").string()};
    fs::create_directories(root);
    const auto run = test_support::RunGame(launch, root / "output.txt");
    ASSERT_EQ(run.code, 0) << run.output;

    // The levels whose garage made a new top car (each wiped the painted colours).
    std::set<int> newTopCar;
    std::istringstream lines(run.output);
    int top = 0;
    for (std::string line; std::getline(lines, line);) {
        int level = 0, bought = 0, merged = 0, best = 0;
        if (std::sscanf(line.c_str(), "garage level=%d bought=%d merged=%d top=%d", &level, &bought,
                        &merged, &best) == 4 &&
            best > top) {
            newTopCar.insert(level);
            top = best;
        }
    }
    std::vector<int> painted;  // the levels of the paint screen's visits
    std::ifstream analytics(root / "data" / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["name"] == "skin_customize")
            painted.push_back(event["params"]["level_number"].get<int>());
    }
    ASSERT_FALSE(painted.empty()) << run.output;
    EXPECT_EQ(painted.front(), 2) << "the first garage offers the paint screen";
    for (std::size_t i = 1; i < painted.size(); ++i) {
        EXPECT_GE(painted[i] - painted[i - 1], AutopilotPainter::RepaintLevels)
            << "a visit on level " << painted[i];
        const auto wipe = newTopCar.upper_bound(painted[i - 1]);
        EXPECT_TRUE(wipe != newTopCar.end() && *wipe <= painted[i])
            << "level " << painted[i] << " repaints a car that a new top car wiped";
    }
    EXPECT_LT(painted.size(), newTopCar.size()) << "not every new top car is repainted";

    engine::render::Texture saved(512, 512, engine::render::TextureFormat::Rgb8);
    engine::render::Texture factory(512, 512, engine::render::TextureFormat::Rgb8);
    ASSERT_EQ(PaletteFile::Read(root / "data" / std::string(PaletteFile::FileName), saved),
              PaletteFile::ReadResult::Loaded);
    ASSERT_EQ(PaletteFile::Read(
                  fs::path(SM_ASSET_DIR) / "Resources" / "Textures" / "All_gradients.png", factory),
              PaletteFile::ReadResult::Loaded);
    EXPECT_GE(CellsThatDiffer(saved, factory), 2 * 16 - 2) << "the last car painted is on disk";
    fs::remove_all(root);
}

}  // namespace

// The paint screen in the shipped game, headless: opened on a level, the car tapped on
// two rows, the picker dragged, saved; the palette file, the analytics report, the
// finger hint, the stage kept between openings, and the race car of the next level
// wearing the colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

#include "app/autopilot_painter.h"
#include "engine/base/data_folder.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/png_header.h"
#include "game/car/player_car_control.h"
#include "game/core/key_save.h"
#include "game/game_session.h"
#include "game/garage/car_skin.h"
#include "game/garage/car_skin_manager.h"
#include "game/paint/cars_paint_manager.h"
#include "game/paint/color_manager.h"
#include "game/paint/color_manager_ui.h"
#include "game/race/game.h"
#include "sdk/analytics/analytics_sdk.h"
#include "support/headless_options.h"
#include "support/run_frames.h"

namespace {

class PaintScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        Game::ResetFirstLaunch();
        sdk::AnalyticsSdk::ClearRecent();
        session = std::make_unique<GameSession>(test_support::HeadlessOptions());
        session->Start();
        ASSERT_TRUE(RunUntil([] { return Game::Instance() != nullptr; }, 10));
        ASSERT_NE(ColorManager::Instance(), nullptr);
    }
    void TearDown() override { session.reset(); }

    engine::Engine& E() { return session->engine(); }
    bool RunUntil(const std::function<bool()>& done, double seconds,
                  AutopilotPainter* painter = nullptr) {
        return test_support::RunUntil(E(), done, seconds, [painter] {
            if (painter) painter->Tick();
        });
    }
    static int PaintReports() {
        int n = 0;
        for (const auto& event : sdk::AnalyticsSdk::Recent()) n += event.name == "skin_customize";
        return n;
    }
    // Cells of the working copy that differ from the factory palette, by palette row.
    static std::set<std::pair<int, int>> EditedRows() {
        const auto factory = engine::LoadTexture("Textures/All_gradients");
        const auto& rw = *ColorManager::Instance()->textureRW();
        std::set<std::pair<int, int>> rows;
        for (int y = 8; y < rw.Height(); y += 16)
            for (int x = 8; x < rw.Width(); x += 16) {
                const auto a = rw.GetPixel(x, y), b = factory->GetPixel(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) rows.insert({x / 256, y / 16});
            }
        return rows;
    }

    std::unique_ptr<GameSession> session;
};

TEST_F(PaintScreen, TwoRowsArePaintedLiveAndSavedForTheNextRace) {
    KeySave::SetInt(KeySave::selectedSkinId, 0);
    CarsPaintManager::Show();
    CarsPaintManager* manager = CarsPaintManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(CarsPaintManager::IsShown());
    ASSERT_NE(manager->ActiveCar(), nullptr);
    EXPECT_EQ(manager->ActiveSkinId(), 0);
    EXPECT_EQ(manager->ActiveCar()->name, CarSkinManager::PlayerSkins()[0]);
    ColorManagerUI* ui = manager->ManagerUI();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->Picker()->gameObject().activeSelf());  // hidden until the first tap
    ASSERT_NE(manager->TutorialFinger(), nullptr);
    EXPECT_TRUE(manager->TutorialFinger()->activeSelf());
    EXPECT_EQ(PaintReports(), 1);
    const auto report = sdk::AnalyticsSdk::Last("skin_customize");
    ASSERT_TRUE(report);
    EXPECT_EQ(std::get<std::int64_t>(*report->Find("skin_name")), 1);
    EXPECT_EQ(std::get<std::int64_t>(*report->Find("level_number")), 1);

    // The stage car draws with the working palette, which every painted car shares.
    const auto& palette = ColorManager::Instance()->textureRW();
    for (auto* mr : manager->ActiveCar()->GetComponentsInChildren<engine::MeshRenderer>())
        EXPECT_EQ(mr->sharedMaterial().mainTexture, palette) << mr->gameObject().name;

    // A tap on the backdrop selects nothing.
    engine::Input::InjectPointerDown(3, {5, 5});
    E().RunFrame();
    engine::Input::InjectPointerUp(3, {5, 5});
    E().RunFrame();
    EXPECT_FALSE(ui->SelectedPaletteColor());
    EXPECT_FALSE(ui->Picker()->gameObject().activeSelf());

    AutopilotPainter painter;
    painter.HoldBeforeSave(true);
    ASSERT_TRUE(RunUntil([&] { return painter.rowsPainted() == 2; }, 20, &painter));
    EXPECT_TRUE(ui->Picker()->gameObject().activeSelf());
    EXPECT_FALSE(manager->TutorialFinger()->activeSelf());  // gone with the first tap
    EXPECT_EQ(EditedRows().size(), 2u);
    EXPECT_FALSE(ColorManager::Instance()->IsTextureExistsOnDisk());  // live, not yet saved

    painter.HoldBeforeSave(false);
    ASSERT_TRUE(RunUntil([&] { return painter.done(); }, 5, &painter));
    E().RunFrame();
    EXPECT_FALSE(CarsPaintManager::IsShown());
    const std::filesystem::path file = engine::DataFolder::Path() / "All_gradients_RW.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(ColorManager::Instance()->customizedSkinId(), 0);

    // Opened again in the same scene: the same car, no finger, no second report.
    GameObject* car = manager->ActiveCar();
    CarsPaintManager::Show();
    EXPECT_EQ(manager->ActiveCar(), car);
    EXPECT_FALSE(manager->TutorialFinger()->activeSelf());
    EXPECT_EQ(PaintReports(), 1);
    EXPECT_FALSE(ui->SelectedPaletteColor());
    EXPECT_FALSE(ui->Picker()->gameObject().activeSelf());
    // Another model selected: the stage car is rebuilt.
    KeySave::SetInt(KeySave::selectedSkinId, 1);
    CarsPaintManager::Hide();
    CarsPaintManager::Show();
    E().RunFrame();
    EXPECT_EQ(manager->ActiveSkinId(), 1);
    EXPECT_NE(manager->ActiveCar(), car);
    EXPECT_EQ(manager->ActiveCar()->name, CarSkinManager::PlayerSkins()[1]);
    CarsPaintManager::Hide();
    KeySave::SetInt(KeySave::selectedSkinId, 0);

    // The next level's race car (model 0, the painted model) wears the palette, which
    // lives on across the scene load.
    ColorManager* kept = ColorManager::Instance();
    E().RequestSceneLoad(2);
    ASSERT_TRUE(
        RunUntil([&] { return Game::Instance() && E().activeScene()->name() == "Level 2"; }, 10));
    E().RunFrame();
    EXPECT_EQ(ColorManager::Instance(), kept);
    PlayerCarControl* player = PlayerCarControl::Instance();
    ASSERT_NE(player, nullptr);
    CarSkinManager* skins = player->gameObject().GetComponent<CarSkinManager>();
    ASSERT_NE(skins, nullptr);
    ASSERT_NE(skins->ActiveSkin(), nullptr);
    int painted = 0;
    for (auto* mr :
         skins->ActiveSkin()->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        EXPECT_EQ(mr->sharedMaterial().mainTexture, palette) << mr->gameObject().name;
        ++painted;
    }
    EXPECT_GT(painted, 4);
    // The stage went with its scene; a new one comes with the finger and the report.
    EXPECT_EQ(CarsPaintManager::Instance(), nullptr);
    CarsPaintManager::Show();
    EXPECT_EQ(PaintReports(), 2);
    EXPECT_TRUE(CarsPaintManager::Instance()->TutorialFinger()->activeSelf());
}

TEST_F(PaintScreen, ResetShowsTheFactoryColoursOnTheStageCarAtOnce) {
    CarsPaintManager::Show();
    ColorManagerUI* ui = CarsPaintManager::Instance()->ManagerUI();
    AutopilotPainter painter;
    painter.HoldBeforeSave(true);
    ASSERT_TRUE(RunUntil([&] { return painter.rowsPainted() == 2; }, 20, &painter));
    ASSERT_FALSE(EditedRows().empty());
    const auto selected = ui->SelectedPaletteColor();
    const glm::vec4 picked = ui->Picker()->CurrentColor();
    ASSERT_TRUE(ui->ResetButton()->Press());
    EXPECT_TRUE(EditedRows().empty());
    EXPECT_EQ(ui->SelectedPaletteColor(), selected);  // the selection and the picker stay
    EXPECT_EQ(ui->Picker()->CurrentColor(), picked);
    // Saving the factory colours writes nothing and still leaves the screen.
    ASSERT_TRUE(ui->SaveButton()->Press());
    EXPECT_FALSE(ColorManager::Instance()->IsTextureExistsOnDisk());
    EXPECT_FALSE(CarsPaintManager::IsShown());
}

TEST_F(PaintScreen, ATapOnTheCarPopsThePickerAndWobblesThePartThatWasHit) {
    CarsPaintManager::Show();
    ColorManagerUI* ui = CarsPaintManager::Instance()->ManagerUI();
    engine::Transform& picker = ui->Picker()->transform();
    const glm::vec3 set = picker.localScale();
    // A point of the screen where the car is.
    std::optional<glm::vec2> onCar;
    for (int y = 960; y > 480 && !onCar; y -= 12)
        for (int x = 0; x < 540 && !onCar; x += 12)
            if (ui->PalettePositionAt({x, y})) onCar = glm::vec2(x, y);
    ASSERT_TRUE(onCar);
    std::vector<std::pair<engine::Transform*, glm::vec3>> scales;
    for (auto* t :
         CarsPaintManager::Instance()->ActiveCar()->GetComponentsInChildren<engine::Transform>())
        scales.emplace_back(t, t->localScale());
    int clicks = 0;
    ui->OnCarClick.Add([&] { ++clicks; });
    const auto tap = [&](glm::vec2 at) {
        engine::Input::InjectPointerDown(3, at);
        E().RunFrame();
        engine::Input::InjectPointerUp(3, at);
    };
    const auto run = [&](double seconds) { test_support::RunSeconds(E(), seconds); };

    tap(*onCar);
    EXPECT_EQ(clicks, 1);
    int wobbling = 0;
    for (auto [t, scale] : scales) wobbling += t->localScale() != scale;
    EXPECT_EQ(wobbling, 1) << "the part that was hit";
    EXPECT_TRUE(ui->Picker()->gameObject().activeSelf());
    // Hidden before: it grows from half its size (one frame of growth in already).
    EXPECT_GE(picker.localScale().x, 0.5f);
    EXPECT_LT(picker.localScale().x, 0.5f + (set.x - 0.5f) * 0.2f);
    EXPECT_EQ(ui->SelectedPaletteColor(), ui->PalettePositionAt(*onCar));
    // The picker holds the row's base colour.
    const auto base = ColorManager::Instance()->GetRowPaletteColor(*ui->SelectedPaletteColor());
    EXPECT_EQ(engine::render::ToColor32(ui->Picker()->CurrentColor()), base);
    run(0.25);
    EXPECT_GT(picker.localScale().x, 0.5f);
    EXPECT_LT(picker.localScale().x, set.x);
    run(0.3);
    EXPECT_EQ(picker.localScale(), set);

    tap(*onCar);
    EXPECT_EQ(clicks, 2);
    // Shown already: a small pop from nine tenths.
    EXPECT_GE(picker.localScale().x, set.x * 0.9f);
    EXPECT_LT(picker.localScale().x, set.x * 0.95f);
    run(0.35);
    EXPECT_EQ(picker.localScale(), set);

    // A tap beside the car changes nothing.
    tap({2, 2});
    run(0.1);
    EXPECT_EQ(clicks, 2);
    // The part the car was tapped on wobbled and has its own scale back, as every part.
    for (auto [t, scale] : scales) EXPECT_EQ(t->localScale(), scale) << t->gameObject().name;
}

}  // namespace

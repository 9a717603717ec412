// Pictures of the paint screen drawn offscreen: the car on its stage after two of its
// palette rows were repainted through the picker, and the same car racing in the next
// level in those colours. The pictures are kept under the test output folder.
#include <gtest/gtest.h>

#include <functional>

#include "app/autopilot.h"
#include "app/autopilot_painter.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/components/camera.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/rect_transform.h"
#include "game/car/player_car_control.h"
#include "game/core/key_save.h"
#include "game/garage/merge/merge_panel.h"
#include "game/paint/cars_paint_manager.h"
#include "game/paint/color_manager_ui.h"
#include "game/race/game.h"
#include "game/ui/ui_controller.h"
#include "support/offscreen_game.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// The painter's two hues: magenta (about 310 degrees) and orange (about 29 degrees).
enum class Paint { Magenta, Orange, Either };
bool IsPaintHue(engine::render::Color32 p, Paint which) {
    const glm::vec3 hsv = engine::ColorPicker::RgbToHsv(glm::vec3(p.r, p.g, p.b) / 255.0f);
    const float hue = hsv.x * 360.0f;
    if (hsv.y < 0.45f || hsv.z < 0.2f) return false;
    const bool magenta = hue > 285 && hue<330, orange = hue> 15 && hue < 40;
    return which == Paint::Magenta ? magenta : which == Paint::Orange ? orange : magenta || orange;
}

class PaintScreenLook : public ::testing::Test {
  protected:
    void SetUp() override {
        auto game = test_support::MakeOffscreenGame(Width, Height);
        session = std::move(game.session);
        render = game.render;
        ASSERT_EQ(game.Mode(), engine::render::DeviceMode::Offscreen);
        session->Start();
        ASSERT_TRUE(RunUntil([] { return Game::Instance() != nullptr; }, 10.0));
    }
    void TearDown() override { session.reset(); }

    engine::Engine& E() { return session->engine(); }
    bool RunUntil(const std::function<bool()>& done, double seconds,
                  const test_support::EachFrame& each = {}) {
        return test_support::RunUntil(E(), done, seconds, each);
    }
    void RunSeconds(double seconds, const test_support::EachFrame& each = {}) {
        test_support::RunSeconds(E(), seconds, each);
    }
    engine::render::Texture Shot(const std::string& name) {
        return test_support::SaveShot(*render, name);
    }
    static int PaintPixels(const engine::render::Texture& shot, int x0, int y0, int x1, int y1,
                           Paint which = Paint::Either) {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, shot.Height()); y += 2)
            for (int x = std::max(x0, 0); x < std::min(x1, shot.Width()); x += 2)
                n += IsPaintHue(shot.GetPixel(x, y), which);
        return n;
    }

    std::unique_ptr<GameSession> session;
    engine::RenderSystem* render = nullptr;
};

TEST_F(PaintScreenLook, ACarRepaintedInTwoRowsAndThenRacingInThem) {
    RunSeconds(0.8);  // the menu has come in
    CarsPaintManager::Show();
    RunSeconds(0.3);
    const auto opened = Shot("paint_screen_opened");
    // Before any tap: the factory colours, the finger hint, no picker.
    EXPECT_EQ(PaintPixels(opened, 0, Height / 2, Width, Height, Paint::Magenta), 0);
    AutopilotPainter painter;
    painter.HoldBeforeSave(true);
    ASSERT_TRUE(RunUntil([&] { return painter.rowsPainted() == 2; }, 20, [&] { painter.Tick(); }));
    RunSeconds(0.6);  // the picker has settled
    const auto screen = Shot("paint_screen");

    // The car in the upper half wears both new colours; the picker below shows its hues.
    EXPECT_GT(PaintPixels(screen, 0, Height / 2, Width, Height, Paint::Magenta), 400)
        << "the first row";
    EXPECT_GT(PaintPixels(screen, 0, Height / 2, Width, Height, Paint::Orange), 400)
        << "the second row";
    engine::ColorPicker* picker = CarsPaintManager::Instance()->ManagerUI()->Picker();
    const engine::render::Rect r = engine::RectTransform::Of(picker->gameObject()).ScreenRect();
    float lowest = 1.0f, highest = 0.0f;
    const int stripX = static_cast<int>(r.x + r.width * (1.0f - picker->hueStripWidth * 0.5f));
    for (int y = static_cast<int>(r.y) + 4; y < static_cast<int>(r.y + r.height) - 4; y += 4) {
        const auto p = screen.GetPixel(stripX, y);
        const glm::vec3 hsv = engine::ColorPicker::RgbToHsv(glm::vec3(p.r, p.g, p.b) / 255.0f);
        if (hsv.y < 0.8f) continue;  // the hue marker
        lowest = std::min(lowest, hsv.x);
        highest = std::max(highest, hsv.x);
    }
    EXPECT_GT(highest - lowest, 0.8f) << "the hue strip runs round the colour wheel";

    painter.HoldBeforeSave(false);
    ASSERT_TRUE(RunUntil([&] { return painter.done(); }, 5, [&] { painter.Tick(); }));
    E().RequestSceneLoad(2);
    ASSERT_TRUE(
        RunUntil([&] { return Game::Instance() && E().activeScene()->name() == "Level 2"; }, 10));
    Autopilot::Options options;
    options.paint = false;
    Autopilot pilot(options);
    Transform& car = PlayerCarControl::Instance()->transform();
    const float startZ = car.position().z;
    RunSeconds(4.5, [&] { pilot.Tick(); });
    EXPECT_GT(car.position().z - startZ, 12.0f) << "the car is racing";
    const auto race = Shot("paint_car_racing");
    // Around the player's car on the screen, its painted colours.
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 at = camera->WorldToScreenPoint(car.position());
    ASSERT_GT(at.z, 0.0f);
    EXPECT_GT(PaintPixels(race, int(at.x) - 120, int(at.y) - 60, int(at.x) + 120, int(at.y) + 140),
              60)
        << "the race car wears the paint";
}

// Opened from the garage's paint button, the screen covers the garage; saving goes back.
TEST(PaintScreenOverTheGarage, ThePaintButtonOpensTheScreenOverTheGarageAndSaveReturnsToIt) {
    auto game = test_support::MakeOffscreenGame(Width, Height);
    ASSERT_EQ(game.Mode(), engine::render::DeviceMode::Offscreen);
    KeySave::SetInt(KeySave::level, 1);  // the second level: the garage opens over the menu
    KeySave::SetInt(KeySave::carsMergeTutorialComplete, 1);
    game.session->Start();
    auto& e = game.session->engine();
    ASSERT_TRUE(test_support::RunUntil(
        e, [] { return UIController::Instance() && UIController::Instance()->IsGarageOpen(); },
        10.0));
    test_support::RunSeconds(e, 1.0);  // the garage has come in
    ASSERT_TRUE(UIController::Instance()->IsGarageOpen());
    engine::Button* paint = nullptr;
    for (engine::Button* b : e.FindObjectsOfType<engine::Button>())
        if (b->gameObject().name == "Paint Button" && b->isActiveAndEnabled()) paint = b;
    ASSERT_NE(paint, nullptr);
    const glm::vec2 at = engine::RectTransform::Of(paint->gameObject()).ScreenCenter();
    engine::Input::InjectPointerDown(4, at);
    e.RunFrame();
    engine::Input::InjectPointerUp(4, at);
    test_support::RunSeconds(e, 0.5);
    ASSERT_TRUE(CarsPaintManager::IsShown());
    CarsMerge::MergePanel* garage = UIController::Instance()->MergePanel();
    ASSERT_NE(garage, nullptr);
    EXPECT_FALSE(garage->isActiveAndEnabled());

    const engine::render::Texture shot =
        test_support::SaveShot(*game.render, "paint_screen_over_garage");
    // The stage's plain backdrop fills the top corners, where the garage shows its coins.
    const glm::vec4 backdrop = CarsPaintManager::Instance()->Camera()->backgroundColor * 255.0f;
    for (const glm::ivec2 p : {glm::ivec2(10, Height - 10), glm::ivec2(Width - 10, Height - 10)}) {
        const auto c = shot.GetPixel(p.x, p.y);
        EXPECT_LT(
            std::abs(c.r - backdrop.r) + std::abs(c.g - backdrop.g) + std::abs(c.b - backdrop.b),
            12)
            << p.x << "," << p.y;
    }

    ASSERT_TRUE(CarsPaintManager::Instance()->ManagerUI()->SaveButton()->Press());
    test_support::RunSeconds(e, 0.5);
    EXPECT_FALSE(CarsPaintManager::IsShown());
    EXPECT_TRUE(garage->isActiveAndEnabled()) << "saving goes back to the garage";
}

}  // namespace

// Pictures of the shipped first level drawn offscreen: its menu, and a moment in the
// race with tricks on the screen. The pictures are kept under the test output folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/render_system.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/car/player_car_control.h"
#include "game/game_session.h"
#include "game/race/game.h"
#include "game/tricks/car_trick_manager.h"
#include "game/ui/ui_controller.h"
#include "support/offscreen_game.h"

namespace {

// The device is created at this size, and the race test uses the same numbers as its pixel bounds.
constexpr int Width = 540;
constexpr int Height = 960;

class LevelScreens : public test_support::OffscreenGameTest {
  protected:
    void SetUp() override {
        auto game = test_support::MakeOffscreenGame(Width, Height);
        session = std::move(game.session);
        render = game.render;
        ASSERT_EQ(game.Mode(), engine::render::DeviceMode::Offscreen);
        session->Start();
        ASSERT_TRUE(RunUntil([] { return Game::Instance() != nullptr; }, 10.0));
        ASSERT_NE(UIController::Instance(), nullptr);
    }
    template <typename T>
    static T* OnCanvas(const std::string& path) {
        Transform* t = UIController::Instance()->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
    // Pixels inside a label's screen rectangle that are drawn in (close to) its colour.
    static int PixelsOfLabel(const engine::render::Texture& shot, engine::Text& label) {
        const engine::render::Rect r = engine::RectTransform::Of(label.gameObject()).ScreenRect();
        const glm::vec4 c = label.color * 255.0f;
        int count = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const auto p = shot.GetPixel(x, y);
                if (std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < 60.0f)
                    ++count;
            }
        return count;
    }
};

TEST_F(LevelScreens, TheMenuOfTheFirstLevelShowsItsLabelAndStartButton) {
    RunSeconds(0.8);  // the cover has cleared and the menu has come in
    auto* label = OnCanvas<engine::Text>("Menu/Level Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "关卡 1");
    const auto shot = Shot("menu_level1");
    EXPECT_GT(PixelsOfLabel(shot, *label), 400) << "the label is drawn";
    auto* start = OnCanvas<engine::Text>("Menu/Start Button/Label");
    EXPECT_GT(PixelsOfLabel(shot, *start), 200) << "the start button's caption is drawn";
}

// The steering hint is read before the first touch: it must not sit on the waiting car
// nor under a menu button (the garage button shows from the second level on).
TEST_F(LevelScreens, TheSteeringHintLeavesTheCarAndTheMenuButtonsClear) {
    RunSeconds(0.8);
    auto* hint = OnCanvas<engine::Text>("Tutorial Hand/Hint");
    ASSERT_NE(hint, nullptr);
    const engine::render::Rect text = engine::RectTransform::Of(hint->gameObject()).ScreenRect();
    const auto overlaps = [&text](const engine::render::Rect& r) {
        return text.x < r.x + r.width && r.x < text.x + text.width && text.y < r.y + r.height &&
               r.y < text.y + text.height;
    };
    for (const char* button : {"Menu/Start Button", "Menu/Garage Button"}) {
        Transform* t = UIController::Instance()->transform().Find(button);
        ASSERT_NE(t, nullptr) << button;
        EXPECT_FALSE(overlaps(engine::RectTransform::Of(t->gameObject()).ScreenRect())) << button;
    }

    // The car's box on the screen, from the corners of a box around its body.
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    Transform& car = PlayerCarControl::Instance()->transform();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (float x : {-0.9f, 0.9f})
        for (float y : {0.0f, 1.4f})
            for (float z : {-2.0f, 2.0f}) {
                const glm::vec3 p = camera->WorldToScreenPoint(car.TransformPoint({x, y, z}));
                lo = glm::min(lo, glm::vec2(p));
                hi = glm::max(hi, glm::vec2(p));
            }
    EXPECT_FALSE(overlaps({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}))
        << "hint at y " << text.y << ".." << text.y + text.height << ", car at y " << lo.y << ".."
        << hi.y;
}

TEST_F(LevelScreens, MidRaceTheTrickDisplayShowsOverTheTrack) {
    // The level's own chase camera follows the player's car.
    ASSERT_NE(engine::Camera::main(), nullptr);
    Transform* car = &PlayerCarControl::Instance()->transform();
    // Calls the button's handler directly, so no touch input is needed to leave the menu.
    UIController::Instance()->OnStart_BtnClick();
    RunSeconds(2.0);

    auto* tricks = PlayerCarControl::Instance()->gameObject().GetComponent<CarTrickManager>();
    // The drift is started by hand, so the score does not depend on how the car happens to drive.
    tricks->Drift().Start(0.0f);
    RunSeconds(0.6);  // about 110 points on the drift label
    tricks->AddSimpleTrick(CarTrickManager::SimpleTrickType::springboard,
                           car->position() + glm::vec3(0.0f, 2.0f, 0.0f), "Springboard");
    RunSeconds(0.3);
    const auto shot = Shot("mid_race_tricks");

    // Not a blank sky: most of the lower half is track, car and ground.
    const auto sky = shot.GetPixel(4, Height * 3 / 4);
    // Rows count up from the bottom, so the loop covers the lower half while the sky pixel sits at
    // row 720. That makes 120 rows of 135 samples, 16200 in all, of which more than 3240 must
    // differ.
    int differing = 0, samples = 0;
    for (int y = 0; y < Height / 2; y += 4)
        for (int x = 0; x < Width; x += 4) {
            const auto p = shot.GetPixel(x, y);
            ++samples;
            if (std::abs(p.r - sky.r) + std::abs(p.g - sky.g) + std::abs(p.b - sky.b) > 60)
                ++differing;
        }
    EXPECT_GT(differing, samples / 5) << "the track and the car fill the lower half";

    auto* driftText = OnCanvas<engine::Text>("Game Panel/Trick Panel/Drift Group/Drift Text");
    ASSERT_NE(driftText, nullptr);
    // No frame runs between the picture and this line, so the score read here is still the one
    // behind the label. It is rounded to the nearest whole number: 109.6 would read "+110".
    EXPECT_EQ(driftText->text(), "+" + std::to_string(std::lround(tricks->Drift().Score())));
    EXPECT_GT(PixelsOfLabel(shot, *driftText), 150) << "the drift score is drawn beside the car";
    auto* total = OnCanvas<engine::Text>("Game Panel/Trick Panel/Total Score");
    EXPECT_EQ(total->text(), "150");
    EXPECT_GT(PixelsOfLabel(shot, *total), 150) << "the total is drawn";
}

}  // namespace

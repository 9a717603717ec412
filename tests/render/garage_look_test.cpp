// Pictures of the garage drawn offscreen on the second level, as a player sees it: the
// board with cars of several levels and their labels, a car held in mid-air by a
// finger, and the lesson's hand on both steps. The pictures are kept under the test
// output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <glm/geometric.hpp>
#include <string>

#include "engine/base/prefs.h"
#include "engine/input/input.h"
#include "engine/render/components/render_system.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "game/core/key_save.h"
#include "game/garage/merge/car_level.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "game/garage/merge/merge_car.h"
#include "game/garage/merge/platform.h"
#include "game/garage/merge/tutorial.h"
#include "game/ui/ui_controller.h"
#include "support/offscreen_game.h"

namespace {

// Checks the garage by running a whole session on the offscreen device and comparing what the game
// reports with what the picture shows. A case fills the save through Start, lets frames run, and
// projects world positions to the screen through the board's camera. It then reads pixels at those
// points or injects pointer events there. Timing matters throughout: a picture taken before an
// animation has settled would measure the wrong moment.
constexpr int Width = 540;
constexpr int Height = 960;

// A case calls Start before the other helpers, because they reach the board through the manager
// that Start waits for.
class GarageLook : public test_support::OffscreenGameTest {
  protected:
    // The board text lists ten cells, with -1 for an empty one and a car's id otherwise; an empty
    // string leaves the saved board unwritten. The save is filled before session->Start() so that
    // the session comes up with it, and the wait ends once both the UI and the board manager
    // exist.
    void Start(const std::string& board, bool lessonDone) {
        auto game = test_support::MakeOffscreenGame(Width, Height);
        session = std::move(game.session);
        render = game.render;
        ASSERT_EQ(game.Mode(), engine::render::DeviceMode::Offscreen);
        // Saved levels count from zero, so 1 is the second level.
        KeySave::SetInt(KeySave::level, 1);
        KeySave::SetCoins(900);
        if (!board.empty()) engine::Prefs::SetString(KeySave::carsMergeData, board);
        if (lessonDone) CarsMerge::Tutorial::SetCompleted(true);
        session->Start();
        ASSERT_TRUE(RunUntil(
            [] { return UIController::Instance() && CarsMergeManager::Instance(); }, 10.0));
        RunSeconds(1.0);  // the cover has cleared and the cars have grown in
    }
    static CarsMergeManager& Board() { return *CarsMergeManager::Instance(); }
    static glm::vec2 OnScreen(const glm::vec3& world) {
        // Depth is dropped; x and y serve both as pixel positions in the picture and as pointer
        // positions for injected touches.
        const glm::vec3 p = Board().Camera()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The place comes from the platform, not from a car, so it works for an empty cell and stays
    // put while the cell's car is dragged away.
    static glm::vec2 CellOnScreen(int cell) {
        return OnScreen(Board().GetPlatform(cell)->transform().position());
    }
    // Pixels around a screen point unlike the colour an empty pad is drawn in there.
    static int PixelsUnlike(const engine::render::Texture& shot, glm::vec2 at, int radius,
                            const engine::render::Color32& pad) {
        // The square is twice the radius on a side: radius 10 covers 400 pixels, so a threshold of
        // 150 asks for a little over a third. A pixel counts when its three channel differences
        // add up to more than 60, which lets slight shading of the pad pass.
        int count = 0;
        for (int y = static_cast<int>(at.y) - radius; y < static_cast<int>(at.y) + radius; ++y)
            for (int x = static_cast<int>(at.x) - radius; x < static_cast<int>(at.x) + radius;
                 ++x) {
                // Points outside the picture are skipped, so a square over the edge can only give
                // a lower count.
                if (x < 0 || y < 0 || x >= Width || y >= Height) continue;
                const auto p = shot.GetPixel(x, y);
                if (std::abs(p.r - pad.r) + std::abs(p.g - pad.g) + std::abs(p.b - pad.b) > 60)
                    ++count;
            }
        return count;
    }
};

TEST_F(GarageLook, TheBoardShowsItsCarsWithTheirLevels) {
    // Cars stand in cells 1, 2, 4, 5, 7 and 9. Cells 0 and 3 are empty: the first supplies the pad
    // colour, the other is the counter-check at the end.
    Start("-1,0,2,-1,0,1,-1,3,-1,5", true);
    ASSERT_TRUE(UIController::Instance()->IsGarageOpen());
    const auto shot = Shot("garage_board");
    const glm::vec2 emptyCell = CellOnScreen(0);
    // Sampling the pad in the same picture keeps the comparison independent of how the scene
    // happens to be lit.
    const auto pad = shot.GetPixel(static_cast<int>(emptyCell.x), static_cast<int>(emptyCell.y));
    const std::vector<CarsMerge::Car*> cars = Board().ActiveCars();
    ASSERT_EQ(cars.size(), 6u);
    for (CarsMerge::Car* car : cars) {
        auto* label = car->gameObject().GetComponentInChildren<CarsMerge::CarLevel>();
        ASSERT_NE(label, nullptr);
        // Ids start at zero and labels at one, so the car with id 5 reads "6".
        EXPECT_EQ(label->Text(), std::to_string(car->Id() + 1));
        EXPECT_GT(PixelsUnlike(shot, OnScreen(car->transform().position()), 10, pad), 150)
            << "a car of level " << car->Id() << " is drawn on its cell";
    }
    // Radius 16 covers 1024 pixels, so the main car has to fill nearly half of them.
    EXPECT_GT(PixelsUnlike(shot, OnScreen(Board().MainPlatform()->transform().position()), 16, pad),
              500)
        << "the main car stands on its stage";
    EXPECT_LT(PixelsUnlike(shot, CellOnScreen(3), 10, pad), 40)
        << "an empty cell shows only its pad";
}

TEST_F(GarageLook, ADraggedCarHangsUnderTheFinger) {
    Start("-1,0,2,-1,0,1,-1,3,-1,5", true);
    CarsMerge::Car* car = Board().GetPlatform(2)->GetCar();
    ASSERT_NE(car, nullptr);
    const glm::vec2 from = CellOnScreen(2);
    const glm::vec2 to = CellOnScreen(8);
    // Down, moves and up carry the same pointer id, so they form one touch.
    engine::Input::InjectPointerDown(3, from);
    RunSeconds(0.1);
    for (int i = 1; i <= 10; ++i) {
        // Ten steps of 0.06 stop at 0.6 of the way, which leaves the car between cells with the
        // finger still down when the picture is taken.
        engine::Input::InjectPointerMove(3, from + (to - from) * (0.06f * static_cast<float>(i)));
        E().RunFrame();
    }
    RunSeconds(0.4);  // the grab's punch has run out
    ASSERT_TRUE(car->Dragging());
    const glm::vec2 shown = OnScreen(car->transform().position());
    const glm::vec2 finger = from + (to - from) * 0.6f;
    EXPECT_LT(glm::distance(shown, finger), 12.0f)
        << "the car keeps its grab offset under the finger";
    const glm::vec2 emptyCell = CellOnScreen(0);
    const auto shot = Shot("garage_drag");
    const auto pad = shot.GetPixel(static_cast<int>(emptyCell.x), static_cast<int>(emptyCell.y));
    EXPECT_GT(PixelsUnlike(shot, shown, 10, pad), 150) << "the car is drawn between the cells";
    // Here the square is only 12 by 12, or 144 pixels, and keeps to the middle of the pad.
    EXPECT_LT(PixelsUnlike(shot, CellOnScreen(2), 6, pad), 20) << "its cell shows the empty pad";
    engine::Input::InjectPointerUp(3, finger);
    RunSeconds(0.5);
    EXPECT_FALSE(car->Dragging());
}

TEST_F(GarageLook, TheLessonPointsAtTheBuyButtonThenAtTheTwoCars) {
    // With no board saved and the lesson not marked complete, the lesson begins at its first step.
    Start("", false);
    auto* lesson = E().FindObjectOfType<CarsMerge::Tutorial>();
    ASSERT_NE(lesson, nullptr);
    ASSERT_EQ(lesson->CurrentStep(), CarsMerge::Tutorial::Step::one);
    Transform* hand = UIController::Instance()->transform().Find("Garage/Finger");
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->gameObject().activeInHierarchy());
    // Both rects are asked for their place at the time of each check, so the hand's rect serves
    // again after the tap, when the hand has moved on.
    auto& handRect = engine::RectTransform::Of(hand->gameObject());
    auto& buttonRect = engine::RectTransform::Of(lesson->Step1Button()->gameObject());
    EXPECT_TRUE(buttonRect.ContainsScreenPoint(handRect.ScreenPosition()))
        << "the fingertip is on the button";
    Shot("garage_lesson_step1");

    const glm::vec2 button = buttonRect.ScreenCenter();
    // The frame between press and release lets the game see the pointer down before it goes up.
    engine::Input::InjectPointerDown(4, button);
    E().RunFrame();
    engine::Input::InjectPointerUp(4, button);
    ASSERT_TRUE(RunUntil(
        [lesson] { return lesson->CurrentStep() == CarsMerge::Tutorial::Step::two; }, 1.0));
    ASSERT_EQ(Board().ActiveCars().size(), 2u);
    const glm::vec2 a = OnScreen(Board().ActiveCars()[0]->BasePosition());
    const glm::vec2 b = OnScreen(Board().ActiveCars()[1]->BasePosition());
    EXPECT_LT(glm::distance(handRect.ScreenPosition(), b), 2.0f)
        << "the hand starts on the second car";
    // It presses for half a second, then is halfway to the first car after another half.
    RunSeconds(1.0);
    Shot("garage_lesson_step2");
    const glm::vec2 at = handRect.ScreenPosition();
    // If the cars were 200 pixels apart, the hand would have to be within 70 of the midpoint; a
    // hand still resting on the second car would be 100 away and fail.
    EXPECT_LT(glm::distance(at, (a + b) * 0.5f), glm::distance(a, b) * 0.35f);
}

TEST_F(GarageLook, ANewTopCarPopsUpWithItsPictureAndName) {
    // Two cars with id 3 fill cells 0 and 1. Dropping one on the other makes a car with id 4,
    // above anything on the board before, and that brings up the popup.
    Start("3,3,-1,-1,-1,-1,-1,-1,-1,-1", true);
    const glm::vec2 from = CellOnScreen(1), to = CellOnScreen(0);
    engine::Input::InjectPointerDown(3, from);
    E().RunFrame();
    for (int i = 1; i <= 8; ++i) {
        // The last step has factor 8/8, so the finger is exactly on cell 0 before it is released
        // there.
        engine::Input::InjectPointerMove(3, from + (to - from) * (static_cast<float>(i) / 8.0f));
        E().RunFrame();
    }
    engine::Input::InjectPointerUp(3, to);
    RunSeconds(1.0);
    ASSERT_EQ(Board().HighestLevel(), 4);
    Transform* popup = UIController::Instance()->transform().Find("Garage/New Car Popup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->gameObject().activeInHierarchy());
    const auto shot = Shot("garage_new_car");
    // The viewer's picture of the car fills the popup's car view: not one flat colour.
    Transform* view = popup->Find("Panel/Car View");
    ASSERT_NE(view, nullptr);
    const engine::render::Rect r = engine::RectTransform::Of(view->gameObject()).ScreenRect();
    // A point 4 pixels inside the view's corner stands for the backdrop, on the premise that the
    // car does not reach that far.
    const auto corner = shot.GetPixel(static_cast<int>(r.x + 4), static_cast<int>(r.y + 4));
    int differing = 0;
    // Sampling each third pixel both ways makes one sample stand for nine pixels, so 300 differing
    // samples mean roughly 2700 pixels of car.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); y += 3)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); x += 3) {
            const auto p = shot.GetPixel(x, y);
            if (std::abs(p.r - corner.r) + std::abs(p.g - corner.g) + std::abs(p.b - corner.b) > 60)
                ++differing;
        }
    EXPECT_GT(differing, 300) << "the new car is drawn in the popup";
}

}  // namespace

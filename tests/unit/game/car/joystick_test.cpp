#include "game/car/joystick.h"

#include <gtest/gtest.h>

#include "engine/base/prefs.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/car/player_car_control.h"
#include "game/race/game.h"
#include "game/ui/ui_controller.h"

namespace {

using GameCore::Joystick;

class Stick : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::Close();
        Game::ResetFirstLaunch();
        Game::OnStartGameAction.Add([this] { ++starts; }, this);
        width = Joystick::ScreenWidth();
    }
    void TearDown() override {
        Game::OnStartGameAction.RemoveOwner(this);
        engine::Prefs::Close();
    }
    void Level() {
        GameObject::Create("Game")->AddComponent<Game>();
        ui = GameObject::Create("Canvas")->AddComponent<UIController>();
    }
    // Touches at the middle of the screen and drags by (dx, dy) quarter widths.
    void Hold(float dx, float dy = 0.0f) {
        stick->OnPointerDown(origin);
        stick->OnDrag(origin + glm::vec2(dx, dy) * (width / 4.0f));
    }

    engine::Engine e;
    Joystick* stick = GameObject::Create("Joystick")->AddComponent<Joystick>();
    UIController* ui = nullptr;
    int starts = 0;
    float width = 0.0f;
    glm::vec2 origin{270.0f, 200.0f};
};

TEST_F(Stick, FirstTouchStartsTheRaceOnceLaterTouchesOnlySteer) {
    Level();
    stick->OnPointerDown(origin);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Joystick::Touched());
    stick->OnPointerUp(origin);
    stick->OnPointerDown(origin);
    EXPECT_EQ(starts, 1);
}

TEST_F(Stick, AfterTheStartButtonTheStickDoesNotStartTheRaceAgain) {
    Level();
    ui->OnStart_BtnClick();
    EXPECT_EQ(starts, 1);
    stick->OnPointerDown(origin);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(stick->GameStarted());
}

TEST_F(Stick, DeflectionIsMeasuredAgainstTheScreenWidth) {
    struct Case {
        glm::vec2 drag;  // in quarter screen widths
        float x, y;
    } cases[] = {
        {{1, 0}, 1, 0},
        {{2.5f, 0}, 2.5f, 0},  // the horizontal axis is not clamped
        {{-0.5f, 0.5f}, -0.5f, 0.5f},
        {{0, 3}, 0, 1},  // the vertical one is
        {{0, -1.5f}, 0, -1},
    };
    for (const auto& k : cases) {
        Hold(k.drag.x, k.drag.y);
        EXPECT_NEAR(Joystick::AxisX(), k.x, 1e-5f) << k.drag.x << ", " << k.drag.y;
        EXPECT_NEAR(Joystick::AxisY(), k.y, 1e-5f) << k.drag.x << ", " << k.drag.y;
        // Each touch measures from where it began.
        stick->OnPointerDown(origin + glm::vec2(100, 50));
        stick->OnDrag(origin + glm::vec2(100, 50));
        EXPECT_EQ(Joystick::AxisX(), 0.0f);
    }
}

TEST_F(Stick, LiftingTheFingerOrSwitchingTheStickOffCentresIt) {
    Hold(1, 1);
    stick->OnPointerUp(origin);
    EXPECT_EQ(Joystick::AxisX(), 0.0f);
    EXPECT_EQ(Joystick::AxisY(), 0.0f);
    EXPECT_FALSE(Joystick::Touched());
    Hold(-1, 0);
    stick->SetEnabled(false);
    EXPECT_EQ(Joystick::AxisX(), 0.0f);
    EXPECT_FALSE(Joystick::Touched());
}

// The player's heading rule on a bare driver (no drive model: the 75 degree limit).
class HeadingRule : public Stick {
  protected:
    void Face(float yawDegrees, bool upsideDown = false) {
        glm::quat q = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
        if (upsideDown) q = q * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1));
        driver->transform().SetRotation(q);
    }
    // The stick held at x (in units of the body angle limit, 75 degrees).
    void HoldAt(float x) { Hold(x); }

    PlayerCarControl* driver = GameObject::Create("Player")->AddComponent<PlayerCarControl>();
};

TEST_F(HeadingRule, SteersTowardAHeadingRelativeToWhereTheTouchBegan) {
    EXPECT_EQ(driver->CalculateSteering(), 0.0f);  // no finger
    Face(30.0f);
    HoldAt(1.0f);
    // Aims at 30 + 75 = 105, kept to 75 around the track direction.
    EXPECT_FLOAT_EQ(driver->CalculateSteering(), 1.0f);
    struct Case {
        float heading, steering;
    } cases[] = {{71, 0.4f}, {50, 1.0f}, {75, 0.0f}, {80, -0.5f}, {-20, 1.0f}};
    for (const auto& k : cases) {
        Face(k.heading);
        EXPECT_NEAR(driver->CalculateSteering(), k.steering, 1e-4f) << k.heading;
    }
}

TEST_F(HeadingRule, ANewTouchTakesTheHeadingOfThatMoment) {
    Face(-40.0f);
    HoldAt(0.2f);  // 15 degrees to the right of -40
    EXPECT_NEAR(driver->CalculateSteering(), 1.0f, 1e-4f);
    Face(-29.0f);
    EXPECT_NEAR(driver->CalculateSteering(), 0.4f, 1e-4f);
    stick->OnPointerUp(origin);
    EXPECT_EQ(driver->CalculateSteering(), 0.0f);  // straight on while it keeps accelerating
    Face(10.0f);
    HoldAt(0.0f);  // a fresh touch: hold 10 degrees
    EXPECT_NEAR(driver->CalculateSteering(), 0.0f, 1e-4f);
    Face(35.0f);
    EXPECT_NEAR(driver->CalculateSteering(), -1.0f, 1e-4f);
}

TEST_F(HeadingRule, UpsideDownTheSteeringIsReversed) {
    Face(0.0f, true);
    HoldAt(4.0f / 75.0f);
    EXPECT_NEAR(driver->CalculateSteering(), -0.4f, 1e-4f);
    Face(0.0f);
    EXPECT_NEAR(driver->CalculateSteering(), 0.4f, 1e-4f);
}

TEST_F(HeadingRule, HeadingsBeyondHalfATurnWrapAround) {
    Face(350.0f);  // -10
    HoldAt(0.0f);
    EXPECT_NEAR(driver->CalculateSteering(), 0.0f, 1e-4f);  // the touch begins at -10
    Face(-6.0f);
    EXPECT_NEAR(driver->CalculateSteering(), -0.4f, 1e-4f);
}

}  // namespace

// Keys and the gamepad deflect the same heading rule as a finger; whichever takes over
// starts a fresh touch at the car's heading of that moment.
class OtherHands : public HeadingRule {
  protected:
    void Frame() { e.RunFrame(); }
};

TEST_F(OtherHands, PadAndKeysAimLikeTheStickAndAFingerTakesOverFromThem) {
    engine::Input::InjectGamepadStick({1.0f, 0.0f});
    Frame();
    Face(30.0f);
    EXPECT_FLOAT_EQ(driver->CalculateSteering(), 1.0f);  // aims at 75, not 105
    struct Case {
        float heading, steering;
    } cases[] = {{71, 0.4f}, {75, 0.0f}, {80, -0.5f}};
    for (const auto& k : cases) {
        Face(k.heading);
        EXPECT_NEAR(driver->CalculateSteering(), k.steering, 1e-4f) << k.heading;
    }
    // A finger on the stick wins and measures from where the car points now (80).
    HoldAt(-9.0f / 75.0f);
    EXPECT_NEAR(driver->CalculateSteering(), -0.9f, 1e-4f);
    stick->OnPointerUp(origin);
    engine::Input::InjectGamepadStick({0.0f, 0.0f});
    Frame();
    EXPECT_EQ(driver->CalculateSteering(), 0.0f);

    // The left arrow sweeps toward full deflection over a fraction of a second.
    Face(0.0f);
    engine::Input::InjectKey(engine::Key::Left, true);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(engine::Input::SteerAxis().x, -1.0f);
    Face(-70.0f);
    EXPECT_NEAR(driver->CalculateSteering(), -0.5f, 1e-4f);  // aims at -75
    engine::Input::InjectKey(engine::Key::Left, false);
    Frame();
    EXPECT_EQ(driver->CalculateSteering(), 0.0f);
}

// The desktop controls in a running level, through the window the way a player's hands
// reach it: keys typed into the window's event queue and a game controller plugged in
// while the race runs (SDL's virtual controller), read by the same window code as a
// real pad. Enter starts the race, the arrows and A/D steer, the pad's stick steers,
// unplugging the pad lets go of the steering, and Esc pauses.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "game/car/car.h"
#include "game/car/car_math.h"
#include "game/car/player_car_control.h"
#include "game/race/game.h"
#include "game/ui/ui_controller.h"
#include "support/offscreen_game.h"

namespace {

class PlayerControls : public test_support::OffscreenGameTest {
  protected:
    void SetUp() override {
        auto game = test_support::MakeOffscreenGame(540, 960, 7, /*gamepads=*/true);
        session = std::move(game.session);
        ASSERT_EQ(game.Mode(), engine::render::DeviceMode::Offscreen);
        session->Start();
        ASSERT_TRUE(RunUntil([] { return PlayerCarControl::Instance() != nullptr; }, 10.0));
        // The menu's buttons take presses only once they have come in.
        RunSeconds(1.5);
    }
    void TearDown() override {
        Unplug();
        session.reset();
    }

    static void Type(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PlugIn() {
        _padIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        ASSERT_GE(_padIndex, 0) << SDL_GetError();
        _pad = SDL_JoystickOpen(_padIndex);
        ASSERT_NE(_pad, nullptr) << SDL_GetError();
    }
    void Stick(float x) {
        ASSERT_NE(_pad, nullptr);
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(_pad, SDL_CONTROLLER_AXIS_LEFTX,
                                             static_cast<Sint16>(x * 32767.0f)),
                  0);
    }
    void Unplug() {
        if (!_pad) return;
        SDL_JoystickClose(_pad);
        _pad = nullptr;
        SDL_JoystickDetachVirtual(_padIndex);
    }

    PlayerCarControl& Player() { return *PlayerCarControl::Instance(); }
    float Heading() { return car_math::SignedYaw(Player().GetCar()->transform().eulerAngles().y); }

    int _padIndex = -1;
    SDL_Joystick* _pad = nullptr;
};

TEST_F(PlayerControls, EnterStartsTheRaceAndKeysAndAHotPluggedPadSteer) {
    ASSERT_FALSE(Player().CanControl());
    Type(SDLK_RETURN, true);
    Type(SDLK_RETURN, false);
    ASSERT_TRUE(RunUntil([&] { return Player().CanControl(); }, 1.0));
    RunSeconds(1.5);  // rolling straight
    EXPECT_EQ(Player().Input().steer, 0.0f);
    EXPECT_EQ(Player().Input().throttle, 1.0f);

    // Right arrow: the car aims to the right of where it pointed and turns that way.
    float before = Heading();
    Type(SDLK_RIGHT, true);
    RunSeconds(0.4);
    EXPECT_GT(Player().Input().steer, 0.5f);
    EXPECT_GT(Heading() - before, 10.0f);
    Type(SDLK_RIGHT, false);
    RunSeconds(0.1);
    EXPECT_EQ(Player().Input().steer, 0.0f);  // let go: straight on

    // A: the other way, the same rule.
    before = Heading();
    Type(SDLK_a, true);
    RunSeconds(0.4);
    EXPECT_LT(Player().Input().steer, -0.5f);
    EXPECT_LT(Heading() - before, -10.0f);
    Type(SDLK_a, false);
    RunSeconds(0.5);

    // A pad plugged in mid-race: its stick steers like a finger on the on-screen stick.
    PlugIn();
    RunSeconds(0.1);
    before = Heading();
    Stick(-1.0f);
    RunSeconds(0.4);
    EXPECT_LT(Player().Input().steer, -0.5f);
    EXPECT_LT(Heading() - before, -10.0f);
    Stick(1.0f);
    RunSeconds(0.1);
    EXPECT_GT(Player().Input().steer, 0.0f);

    // Pulled out while deflected: the steering lets go.
    Unplug();
    RunSeconds(0.1);
    EXPECT_EQ(Player().Input().steer, 0.0f);
    EXPECT_EQ(Player().Input().throttle, 1.0f);

    // Esc pauses the race.
    Type(SDLK_ESCAPE, true);
    Type(SDLK_ESCAPE, false);
    RunSeconds(0.1);
    EXPECT_TRUE(UIController::Instance()->IsPaused());
}

TEST_F(PlayerControls, ARestingStickInsideItsDeadZoneLeavesTheCarAlone) {
    UIController::Instance()->OnStart_BtnClick();
    PlugIn();
    RunSeconds(1.0);
    Stick(0.15f);  // a worn pad that never quite centres
    RunSeconds(0.5);
    EXPECT_EQ(Player().Input().steer, 0.0f);
}

}  // namespace

// Desktop steering: held keys sweep the virtual stick like a dragging finger, the pad
// stick adds on top, and letting go recentres at once.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace engine {
namespace {

constexpr float Frame = 1.0f / 60.0f;

class SteerKeys : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetEcho(false); }
    void Hold(Key k) { Input::InjectKey(k, true); }
    void Release(Key k) { Input::InjectKey(k, false); }
    Engine engine;
};

struct HeldCase {
    Key key;
    int frames;
    glm::vec2 expected;
};

class SteerHeld : public SteerKeys, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(SteerHeld, SweepsTowardTheKeysDirection) {
    const HeldCase c = GetParam();
    Hold(c.key);
    engine.RunFrames(c.frames);
    const glm::vec2 v = Input::SteerAxis();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    EXPECT_TRUE(Input::SteerActive());
}

// The key goes down in the first frame, which already moves the stick by one step.
INSTANTIATE_TEST_SUITE_P(
    Keys, SteerHeld,
    ::testing::Values(HeldCase{Key::Right, 1, {Frame / SteerAxis::SweepSeconds, 0}},
                      HeldCase{Key::Right, 4, {4 * Frame / SteerAxis::SweepSeconds, 0}},
                      HeldCase{Key::D, 9, {1, 0}}, HeldCase{Key::Left, 30, {-1, 0}},
                      HeldCase{Key::A, 3, {-3 * Frame / SteerAxis::SweepSeconds, 0}},
                      HeldCase{Key::Up, 30, {0, 1}}, HeldCase{Key::S, 30, {0, -1}}));

TEST_F(SteerKeys, LettingGoRecentresAtOnceAndOppositeKeysCancel) {
    Hold(Key::Right);
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(Input::SteerAxis().x, 1.0f);
    Release(Key::Right);
    engine.RunFrame();
    EXPECT_EQ(Input::SteerAxis(), glm::vec2(0.0f));
    EXPECT_FALSE(Input::SteerActive());

    // Right then left as well: the stick sweeps back through the centre and stays
    // there while both are held, still touched.
    Hold(Key::Right);
    engine.RunFrames(20);
    Hold(Key::Left);
    engine.RunFrames(3);
    EXPECT_NEAR(Input::SteerAxis().x, 1.0f - 3 * Frame / SteerAxis::SweepSeconds, 1e-4f);
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(Input::SteerAxis().x, 0.0f);
    EXPECT_TRUE(Input::SteerActive());
}

TEST_F(SteerKeys, SweepRunsOnRealTimeWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    Hold(Key::Right);
    engine.RunFrames(5);
    EXPECT_NEAR(Input::SteerAxis().x, 5 * Frame / SteerAxis::SweepSeconds, 1e-4f);
}

TEST_F(SteerKeys, GamepadStickAddsAfterItsDeadZone) {
    Input::InjectGamepadStick({0.1f, 0.15f});  // inside the dead zone
    engine.RunFrame();
    EXPECT_EQ(Input::SteerAxis(), glm::vec2(0.0f));
    EXPECT_FALSE(Input::SteerActive());

    Input::InjectGamepadStick({0.6f, 0.0f});
    engine.RunFrame();
    EXPECT_NEAR(Input::SteerAxis().x, 0.5f, 1e-5f);  // (0.6 - 0.2) / 0.8
    EXPECT_TRUE(Input::SteerActive());

    Input::InjectGamepadStick({-1.0f, 0.0f});
    engine.RunFrame();
    EXPECT_NEAR(Input::SteerAxis().x, -1.0f, 1e-5f);

    // A key on top of a full stick stays within -1..1.
    Input::InjectGamepadStick({1.0f, 0.0f});
    Hold(Key::Right);
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(Input::SteerAxis().x, 1.0f);
}

}  // namespace
}  // namespace engine

/*
 * Drives ShakeCam through a car and camera level: the fixture runs one frame so the shake is bound
 * to the car, then the tests raise the car's collision events and read the tilt node's local
 * rotation. A shake spans ten frames of 0.02 s, and the first tenth is applied as the event is
 * raised, so a tilt can be checked straight after a hit. The frame counts between hits rest on
 * that length. The last test checks FloatCurve by itself, without a level.
 */
#include "game/world/shake_cam.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "game/world/float_curve.h"
#include "unit/game/world/camera_rig_support.h"

namespace {

using camera_test::Euler;
using camera_test::TiltDegrees;

// The car's collision events carry metres per second, while the cases are written in km/h: 100
// km/h is raised as about 27.78.
constexpr float KmhPerMs = 3.6f;

class ShakeCamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        level.MakePlayer(glm::vec3(0.0f), Euler(0, 0));
        level.MakeRig();
        level.e.RunFrame();  // binds to the car; frames are 0.02 s from here on
    }
    // Writes the curve the way scene content does.
    void SetCurve(const std::vector<glm::vec2>& keys) {
        // Goes through the reflected field's reader, so keys arrive as JSON pairs of time and
        // value. A failed assertion here leaves only this helper, not the calling test.
        const engine::FieldInfo* field = ShakeCam::StaticType().Find("_shakeCurve");
        ASSERT_NE(field, nullptr);
        nlohmann::json json = nlohmann::json::array();
        for (const auto& k : keys) json.push_back({k.x, k.y});
        engine::LoadContext ctx;
        field->read(*level.shake, json, ctx);
    }
    float Tilt() const { return TiltDegrees(level.tilt->transform().localRotation()); }
    // Compares with the identity rotation exactly (glm takes w first), so a shake that ends must
    // put the rotation fully back, not merely close to it.
    bool Level() const {
        const glm::quat q = level.tilt->transform().localRotation();
        return q == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    // An impact at this speed in km/h.
    void Hit(float kmh) { level.car->OnCarCollision.Raise(kmh / KmhPerMs); }

    camera_test::CameraLevel level;
};

struct ImpactCase {
    const char* name;
    float kmh;
    float power;
};

class ShakeCamImpactTest : public ShakeCamTest, public ::testing::WithParamInterface<ImpactCase> {};

// Power is the speed over 100 km/h, capped at 1, and scales a full tilt of 5 degrees: 50 km/h
// gives 0.5 and 2.5 degrees, 180 km/h gives 1 and 5.
TEST_P(ShakeCamImpactTest, ImpactsAndLandingsTiltByTheirSpeedOverTheReferenceSpeed) {
    const ImpactCase& c = GetParam();
    SetCurve({{0.0f, 1.5f}, {1.0f, 1.5f}});  // held fully up
    Hit(c.kmh);
    EXPECT_NEAR(level.shake->CurrentShakePower(), c.power, 1e-5f);
    EXPECT_NEAR(Tilt(), 5.0f * c.power, 1e-3f);
    // Twenty frames outlast the shake, so the landing below starts from rest and its power is its
    // own.
    level.e.RunFrames(20);
    EXPECT_TRUE(Level());
    // A landing shakes by the same rule.
    level.car->OnWheelCollision.Raise(c.kmh / KmhPerMs);
    EXPECT_NEAR(level.shake->CurrentShakePower(), c.power, 1e-5f);
    EXPECT_NEAR(Tilt(), 5.0f * c.power, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ShakeCamImpactTest,
                         ::testing::Values(ImpactCase{"Gentle", 20.0f, 0.2f},
                                           ImpactCase{"Half", 50.0f, 0.5f},
                                           ImpactCase{"Full", 100.0f, 1.0f},
                                           ImpactCase{"BeyondFull", 180.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShakeCamTest, TheCurveMapsAroundOneHalfOntoTheTilt) {
    // 0.5 holds level, -0.5 tilts fully down, 1.5 fully up; beyond that it stays full.
    const std::pair<float, float> cases[] = {{-0.5f, -5.0f}, {0.0f, -2.5f}, {0.5f, 0.0f},
                                             {1.0f, 2.5f},   {1.5f, 5.0f},  {4.0f, 5.0f}};
    // The tilt is 5 degrees times the value minus 0.5, held within -5 and 5: 0 gives -2.5, while 4
    // would give 17.5 and stays at 5.
    for (auto [value, degrees] : cases) {
        SetCurve({{0.0f, value}});
        Hit(100.0f);
        EXPECT_NEAR(Tilt(), degrees, 1e-2f) << value;
        level.e.RunFrames(15);
    }
}

TEST_F(ShakeCamTest, TheTiltFollowsTheCurveOverItsRealTimeThenLevelsOut) {
    SetCurve({{0.0f, 0.5f}, {1.0f, 1.5f}});  // a ramp from level to fully up
    // The handler evaluates the curve at 0.1 before any frame runs, so the first sample is 0.5
    // degrees, not 0.
    level.shake->Car_OnCarCollision(100.0f / KmhPerMs);
    std::vector<float> tilts{Tilt()};
    for (int i = 0; i < 9; ++i) {
        level.e.RunFrame();
        tilts.push_back(Tilt());
    }
    // Ten frames of 0.02 s: a tenth of the curve each, up to the full tilt.
    for (std::size_t i = 0; i < tilts.size(); ++i)
        EXPECT_NEAR(tilts[i], 0.5f * static_cast<float>(i + 1), 0.01f) << "frame " << i;
    EXPECT_TRUE(level.shake->IsShaking());
    // The tenth sample was the full tilt with the shake still running; one more frame ends it.
    level.e.RunFrame();
    EXPECT_TRUE(Level());
    EXPECT_EQ(level.shake->CurrentShakePower(), 0.0f);
    EXPECT_FALSE(level.shake->IsShaking());
}

TEST_F(ShakeCamTest, SlowMotionDoesNotStretchTheShake) {
    SetCurve({{0.0f, 1.5f}});
    // At quarter speed a shake on scaled time would need about 40 frames; this one still ends
    // within 11.
    level.e.time().timeScale = 0.25f;
    Hit(100.0f);
    level.e.RunFrames(8);
    EXPECT_TRUE(level.shake->IsShaking());
    level.e.RunFrames(3);
    EXPECT_FALSE(level.shake->IsShaking());
    EXPECT_TRUE(Level());
}

TEST_F(ShakeCamTest, AWeakerHitDoesNotInterruptAStrongerShake) {
    SetCurve({{0.0f, 1.5f}});
    Hit(100.0f);
    level.e.RunFrames(5);
    Hit(40.0f);
    EXPECT_FLOAT_EQ(level.shake->CurrentShakePower(), 1.0f);
    EXPECT_NEAR(Tilt(), 5.0f, 1e-3f);
    level.e.RunFrames(6);  // the first shake ends on its own schedule
    EXPECT_FALSE(level.shake->IsShaking());
    EXPECT_TRUE(Level());
}

TEST_F(ShakeCamTest, AnEqualOrStrongerHitRestartsTheShakeWithItsPower) {
    SetCurve({{0.0f, 1.5f}});
    struct Case {
        float secondKmh;
        float power;
    };
    // An equal second hit must restart too, so the comparison with the running power may not be
    // strict.
    for (const Case& c : {Case{50.0f, 0.5f}, Case{80.0f, 0.8f}}) {
        Hit(50.0f);
        level.e.RunFrames(5);
        Hit(c.secondKmh);
        EXPECT_FLOAT_EQ(level.shake->CurrentShakePower(), c.power) << c.secondKmh;
        EXPECT_NEAR(Tilt(), 5.0f * c.power, 1e-3f) << c.secondKmh;
        level.e.RunFrames(8);  // past the first shake's end: the new one still runs
        EXPECT_TRUE(level.shake->IsShaking()) << c.secondKmh;
        // Eleven frames after the second hit, one more than its full length.
        level.e.RunFrames(3);
        EXPECT_FALSE(level.shake->IsShaking()) << c.secondKmh;
        EXPECT_TRUE(Level());
    }
}

TEST_F(ShakeCamTest, SwitchingTheRigOffMidShakeLevelsItAndForgetsThePower) {
    SetCurve({{0.0f, 1.5f}});
    Hit(100.0f);
    level.shake->SetEnabled(false);
    EXPECT_TRUE(Level());
    EXPECT_EQ(level.shake->CurrentShakePower(), 0.0f);
    Hit(100.0f);  // switched off: no shake
    EXPECT_TRUE(Level());
    level.shake->SetEnabled(true);
    // Power 0.3 would lose to a remembered 1.0, so this tilt of 1.5 degrees shows that switching
    // off cleared it.
    Hit(30.0f);  // a weak hit shakes again
    EXPECT_NEAR(Tilt(), 1.5f, 1e-3f);
}

TEST_F(ShakeCamTest, ADestroyedShakeLeavesTheCarsEvents) {
    EXPECT_EQ(level.car->OnCarCollision.Count(), 1u);
    EXPECT_EQ(level.car->OnWheelCollision.Count(), 1u);
    engine::Destroy(level.rigRoot);
    level.e.RunFrame();
    EXPECT_EQ(level.car->OnCarCollision.Count(), 0u);
    EXPECT_EQ(level.car->OnWheelCollision.Count(), 0u);
    // Raised with no listeners left: a handler still subscribed would run on a destroyed
    // component.
    level.car->OnCarCollision.Raise(30.0f);
}

TEST(FloatCurveTest, ReadsStraightLinesBetweenKeysAndHoldsTheEnds) {
    // Between keys the value is linear: 0.25 lies halfway from 0 to 1 and gives 0.5, 0.75 halfway
    // from 1 to -1 and gives 0. No keys read as 0, and a single key holds everywhere.
    const std::vector<glm::vec2> keys{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, -1.0f}};
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f},  {0.25f, 0.5f},
                                             {0.5f, 1.0f},  {0.75f, 0.0f}, {1.0f, -1.0f},
                                             {2.0f, -1.0f}};
    for (auto [t, value] : cases) EXPECT_NEAR(FloatCurve::Evaluate(keys, t), value, 1e-6f) << t;
    EXPECT_EQ(FloatCurve::Evaluate({}, 0.3f), 0.0f);
    EXPECT_EQ(FloatCurve::Evaluate({{0.4f, 2.0f}}, 0.9f), 2.0f);
    // Two keys at one time: a step.
    const std::vector<glm::vec2> step{{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}};
    // The two keys at 0.5 span no time, so only the sides of the jump are read, not the jump
    // itself.
    EXPECT_EQ(FloatCurve::Evaluate(step, 0.6f), 1.0f);
    EXPECT_EQ(FloatCurve::Evaluate(step, 0.4f), 0.0f);
}

}  // namespace

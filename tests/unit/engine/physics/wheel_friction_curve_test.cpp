/*
 * Checks the curve that turns tyre slip into grip: a rise from zero to a peak, a fall to a lower
 * level, then flat for good. A table of slips pins single values for the forward and sideways
 * presets and for two hand-built curves, and a sweep then checks the shape between those points.
 * The sign of the slip carries over to the grip.
 */
#include "engine/physics/wheel_friction_curve.h"

#include <gtest/gtest.h>

namespace {

using engine::physics::WheelFrictionCurve;

struct CurveCase {
    const char* name;
    WheelFrictionCurve curve;
    float slip;
    float expected;
};

class FrictionCurveTable : public ::testing::TestWithParam<CurveCase> {};

TEST_P(FrictionCurveTable, GivesTheGripForASlip) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.slip), c.expected, 1e-5f) << c.name;
}

// The pairs are slip and grip, first at the peak and then where the curve goes flat.
const WheelFrictionCurve kForward = WheelFrictionCurve::Forward();    // (0.4, 1) (0.8, 0.5)
const WheelFrictionCurve kSideways = WheelFrictionCurve::Sideways();  // (0.2, 1) (0.5, 0.75)

INSTANTIATE_TEST_SUITE_P(
    Curves, FrictionCurveTable,
    ::testing::Values(CurveCase{"no slip, no grip", kForward, 0.0f, 0.0f},
                      CurveCase{"halfway up the rise", kForward, 0.2f, 0.75f},
                      CurveCase{"at the extremum", kForward, 0.4f, 1.0f},
                      CurveCase{"halfway down the fall", kForward, 0.6f, 0.75f},
                      CurveCase{"at the asymptote", kForward, 0.8f, 0.5f},
                      CurveCase{"flat past the asymptote", kForward, 3.0f, 0.5f},
                      CurveCase{"braking mirrors driving", kForward, -0.2f, -0.75f},
                      CurveCase{"locked wheel, far past", kForward, -1.0f, -0.5f},
                      CurveCase{"sideways rise", kSideways, 0.1f, 0.75f},
                      CurveCase{"sideways fall", kSideways, 0.35f, 0.875f},
                      CurveCase{"sideways slide (the game's 0.5 limit)", kSideways, 0.5f, 0.75f},
                      CurveCase{"stiffness scales the value",
                                WheelFrictionCurve{0.4f, 1.0f, 0.8f, 0.5f, 2.0f}, 0.4f, 2.0f},
                      CurveCase{"asymptote before the extremum drops flat",
                                WheelFrictionCurve{0.4f, 1.0f, 0.3f, 0.6f, 1.0f}, 0.5f, 0.6f}));

TEST(FrictionCurve, PeaksAtTheExtremumAndRisesSmoothlyToIt) {
    float previous = 0.0f;
    for (int i = 1; i <= 40; ++i) {
        // Forty steps of 0.005 end exactly at the sideways peak, slip 0.2; going further would
        // break the strict rise.
        const float value = kSideways.Evaluate(0.005f * static_cast<float>(i));
        EXPECT_GT(value, previous);
        EXPECT_LE(value, kSideways.extremumValue + 1e-6f);
        previous = value;
    }
    // Slips 0.21 to 2.2, to show that no second peak follows.
    for (int i = 1; i <= 200; ++i)
        EXPECT_LE(kSideways.Evaluate(0.2f + 0.01f * static_cast<float>(i)), 1.0f);
}

}  // namespace

#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from Penner's formulas (back overshoot 1.70158,
// elastic period 0.3), so a swapped curve or a wrong branch shows up.
const EasePoint kPoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.75f, 0.0883883f},
    {Ease::OutElastic, 0.25f, 0.9116117f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::InOutBounce, 0.75f, 0.8828125f},
};

TEST(EaseTest, CurvesMatchTheirFormulasInBetween) {
    for (const EasePoint& p : kPoints) {
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f) << EaseName(p.ease) << " at " << p.t;
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    // The exponential and elastic curves miss their ends by a little in the raw
    // formulas; a fade that stops at 0.999 leaves the cover faintly visible.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << EaseName(ease);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << EaseName(ease);
        EXPECT_EQ(EaseValue(ease, 7.0f), 1.0f) << EaseName(ease);
        EXPECT_EQ(EaseValue(ease, std::nanf("")), 0.0f) << EaseName(ease);
    }
}

}  // namespace
}  // namespace engine

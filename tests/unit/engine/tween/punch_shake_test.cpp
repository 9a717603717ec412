/*
 * Checks punches, which swing a value out and back, and shakes, which move it about at random from
 * a seed. Both must leave the value exactly where it began, so the tests record the writes made
 * along the way and look at their extremes as well as the last value. Linear ease is set where the
 * timing or size of the swings matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tween_test_support.h"

namespace engine::test {
namespace {

using PunchShakeTest = TweensTest;

// Records every value a float tween writes.
struct Trace {
    float value = 0.0f;
    // Written values in order; the value held before the tween starts is not among them.
    std::vector<float> seen;
    // Both accessors capture this, so a Trace must stay in place while its tween can run.
    std::function<float()> Get() {
        return [this] { return value; };
    }
    std::function<void(float)> Set() {
        return [this](float v) {
            value = v;
            seen.push_back(v);
        };
    }
    // Needs at least one write, since the largest element of an empty list cannot be read.
    float Max() const { return *std::max_element(seen.begin(), seen.end()); }
    float Min() const { return *std::min_element(seen.begin(), seen.end()); }
};

TEST_F(PunchShakeTest, PunchSwingsBothWaysAndEndsExactlyOnTheStart) {
    Trace scale{1.1f};
    bool done = false;
    tweens.Punch(scale.Get(), scale.Set(), 0.5f, 1.0f, 10, 1.0f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    // Runs 2 s for a 1 s punch, so completion does not hang on how the small steps add up.
    Frames(200, 0.01f);
    ASSERT_TRUE(done);
    EXPECT_EQ(scale.value, 1.1f);
    EXPECT_GT(scale.Max(), 1.1f + 0.4f);  // the first swing nearly reaches the punch
    EXPECT_LE(scale.Max(), 1.1f + 0.5f + 1e-5f);
    EXPECT_LT(scale.Min(), 1.1f - 0.3f);  // full elasticity swings past the start
}

TEST_F(PunchShakeTest, NoElasticityNeverSwingsPastTheStart) {
    Trace scale{1.0f};
    tweens.Punch(scale.Get(), scale.Set(), 0.5f, 1.0f, 10, 0.0f).SetEase(Ease::Linear);
    Frames(200, 0.01f);
    EXPECT_GE(scale.Min(), 1.0f);
    // Without this lower bound on the peak, a punch that did nothing would pass.
    EXPECT_GT(scale.Max(), 1.4f);
    EXPECT_EQ(scale.value, 1.0f);
}

TEST_F(PunchShakeTest, PunchReachFades) {
    Trace x{0.0f};
    tweens.Punch(x.Get(), x.Set(), 1.0f, 1.0f, 4, 1.0f).SetEase(Ease::Linear);
    Frames(100, 0.01f);
    // Four swings a second; compare the reach in the first and the last quarter.
    auto reach = [&](std::size_t from, std::size_t to) {
        // The start is 0, so each recorded value is its own offset; abs counts swings to either
        // side. Reading up to index 99 relies on one write per frame.
        float r = 0.0f;
        for (std::size_t i = from; i < to; ++i) r = std::max(r, std::abs(x.seen[i]));
        return r;
    };
    EXPECT_GT(reach(0, 25), 2.0f * reach(75, 100));
}

TEST_F(PunchShakeTest, Vec3PunchMovesAlongThePunchOnly) {
    Box<glm::vec3> pos{{1.0f, 2.0f, 3.0f}};
    tweens.Punch(pos.Get(), pos.Set(), glm::vec3(0.0f, 1.0f, 0.0f), 0.5f);
    Frame(0.05f);
    // Compared exactly in mid-swing: the zero components of the punch must add nothing at all to x
    // and z.
    EXPECT_EQ(pos.value.x, 1.0f);
    EXPECT_EQ(pos.value.z, 3.0f);
    EXPECT_NE(pos.value.y, 2.0f);
    Frame(1.0f);
    EXPECT_EQ(pos.value, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(PunchShakeTest, ShakeStaysWithinStrengthIsRepeatableAndEndsOnTheStart) {
    // Each run has its own scheduler and start value, so the seed is the only thing that differs
    // between runs.
    auto run = [](std::uint64_t seed) {
        Tweens local;
        Box<glm::vec2> pos{{5.0f, -5.0f}};
        std::vector<glm::vec2> seen;
        local
            .Shake(
                pos.Get(),
                [&](glm::vec2 v) {
                    pos.value = v;
                    seen.push_back(v);
                },
                glm::vec2(2.0f, 0.5f), 1.0f, 10, seed)
            .SetEase(Ease::Linear);
        for (int i = 0; i < 120; ++i) local.Advance(UpdateKind::Frame, 0.01f, 0.01f);
        EXPECT_EQ(pos.value, glm::vec2(5.0f, -5.0f));
        return seen;
    };
    const std::vector<glm::vec2> a = run(42), b = run(42), c = run(43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    float widest = 0.0f;
    for (const glm::vec2& v : a) {
        // Strength applies per axis: x may stray 2 from 5, y only 0.5 from -5.
        EXPECT_LE(std::abs(v.x - 5.0f), 2.0f);
        EXPECT_LE(std::abs(v.y + 5.0f), 0.5f);
        widest = std::max(widest, std::abs(v.x - 5.0f));
    }
    EXPECT_GT(widest, 0.5f);  // it does shake
}

}  // namespace
}  // namespace engine::test

/*
 * Checks the engine's random numbers from both sides: RandomGenerator objects that carry their own
 * state, and the static Random functions that share one state across the process. Seeds are fixed,
 * so a statistical check gives the same result on each run and its tolerance is a plain bound, not
 * a chance of failure. The Random tests call InitState first, because whatever drew before them in
 * the same process has moved the shared sequence on.
 */
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/random_generator.h"

namespace engine {
namespace {

// Replays depend on these exact bits on every compiler; the figures come from an
// independent port of SplitMix64 seeding and xoshiro128**.
TEST(RandomGenerator, SequenceIsPinnedForASeed) {
    struct Case {
        std::uint64_t seed;
        std::array<std::uint32_t, 6> expected;
    };
    const Case cases[] = {
        {0, {0xdec9045du, 0x9a089d75u, 0xab77d362u, 0xc3e16405u, 0x5c95a8dau, 0x60dea056u}},
        {42, {0x69e85a2au, 0xf843fad0u, 0x0105185fu, 0x8a1f1ea6u, 0xa66be2a9u, 0x9844904eu}},
    };
    for (const auto& c : cases) {
        RandomGenerator generator(c.seed);
        for (std::uint32_t expected : c.expected) EXPECT_EQ(generator.NextUInt(), expected);
    }
}

TEST(RandomGenerator, ReseedRestartsTheSequence) {
    RandomGenerator a(7);
    std::vector<float> first;
    // Exact float equality is right further down: the same seed must repeat the same bits, not
    // merely close values.
    for (int i = 0; i < 20; ++i) first.push_back(a.Range(-5.0f, 5.0f));
    a.Reseed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Range(-5.0f, 5.0f), first[i]);
    RandomGenerator b(8);
    int same = 0;
    // Counts the positions where seed 8 gives the same float as seed 7. One or two chance matches
    // out of 20 are tolerated; three mean that the seed hardly matters.
    for (int i = 0; i < 20; ++i) same += b.Range(-5.0f, 5.0f) == first[i];
    EXPECT_LT(same, 3);
}

TEST(RandomGenerator, ValueStaysBelowOne) {
    RandomGenerator generator(1);
    // The two extremes start at the wrong ends, so the first draws pull them into place.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float v = generator.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(RandomGenerator, IntRangeExcludesTheMaximumAndCoversEveryValue) {
    struct Case {
        int min;
        int maxExclusive;
    };
    const Case cases[] = {{0, 10}, {-3, 4}, {5, 6}, {-100, -90}, {0, 3}};
    RandomGenerator generator(99);
    for (const auto& c : cases) {
        // One slot per value in the range: {-3, 4} gives 7 slots and 14000 draws, and a draw of -3
        // lands in slot 0.
        std::vector<int> hits(static_cast<std::size_t>(c.maxExclusive - c.min), 0);
        const int draws = 2000 * static_cast<int>(hits.size());
        for (int i = 0; i < draws; ++i) {
            const int v = generator.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            ++hits[static_cast<std::size_t>(v - c.min)];
        }
        // Roughly uniform: every value within 15% of its share (fixed seed, no flakes).
        for (int h : hits) {
            EXPECT_GT(h, 1700) << c.min << ".." << c.maxExclusive;
            EXPECT_LT(h, 2300) << c.min << ".." << c.maxExclusive;
        }
    }
}

TEST(RandomGenerator, IntRangeEdges) {
    RandomGenerator generator(3);
    // An empty or reversed int range has no value to pick, so the minimum comes back instead of an
    // error.
    EXPECT_EQ(generator.Range(5, 5), 5);
    EXPECT_EQ(generator.Range(5, 2), 5);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 4294967295, which does not fit in an int, so a signed max -
        // min would overflow.
        const int v = generator.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST(RandomGenerator, FloatRangeIncludesBothEndsInEitherOrder) {
    RandomGenerator generator(11);
    for (int i = 0; i < 100000; ++i) {
        const float v = generator.Range(0.05f, 0.15f);
        ASSERT_GE(v, 0.05f);
        ASSERT_LE(v, 0.15f);
        const float w = generator.Range(3.0f, -1.0f);
        ASSERT_GE(w, -1.0f);
        ASSERT_LE(w, 3.0f);
    }
    EXPECT_EQ(generator.Range(2.0f, 2.0f), 2.0f);
    // The span here is twice FLT_MAX; a plain max - min in float would already be infinite.
    const float wide = generator.Range(-FLT_MAX, FLT_MAX);
    EXPECT_TRUE(std::isfinite(wide));
}

TEST(RandomGenerator, PointsInsideAndOnTheUnitShapes) {
    RandomGenerator generator(5);
    double sumX = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const glm::vec2 c = generator.InsideUnitCircle();
        ASSERT_LT(c.x * c.x + c.y * c.y, 1.0f);
        const glm::vec3 s = generator.InsideUnitSphere();
        ASSERT_LT(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f);
        const glm::vec3 d = generator.OnUnitSphere();
        ASSERT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 1.0, 1e-6);
        // For even directions x has a deviation of about 0.58, so the mean of 20000 draws strays
        // by about 0.004; the 0.02 limit is some five times that.
        sumX += d.x;
    }
    // Directions do not lean to one side.
    EXPECT_NEAR(sumX / 20000.0, 0.0, 0.02);
}

TEST(Random, SharedSequenceFollowsInitState) {
    Random::InitState(1234);
    const int a = Random::Range(0, 1000000);
    const float b = Random::Value();
    Random::InitState(1234);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Value(), b);
    // The shared functions and a generator of the same seed must start on the same sequence.
    RandomGenerator same(1234);
    EXPECT_EQ(same.Range(0, 1000000), a);
}

TEST(Random, LocalGeneratorsLeaveTheSharedSequenceAlone) {
    Random::InitState(77);
    const std::uint32_t first = Random::NextUInt();
    const std::uint32_t second = Random::NextUInt();

    // Rewinds the shared sequence and takes one draw, so that the second value is the next one
    // due. The local generator has the same seed on purpose: if the two shared state, its draws
    // would move that value on.
    Random::InitState(77);
    EXPECT_EQ(Random::NextUInt(), first);
    RandomGenerator local(77);
    for (int i = 0; i < 50; ++i) local.NextUInt();
    local.InsideUnitSphere();
    EXPECT_EQ(Random::NextUInt(), second);
}

}  // namespace
}  // namespace engine

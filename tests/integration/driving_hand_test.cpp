// The player's hand on the stick: a perfect hand shows what the eyes want, a seeded hand
// replays exactly, differs from seed to seed, trails a turn a little and settles on a
// held heading within a few degrees (it never swerves away from the road).
#include "app/driving_hand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The headings a hand shows over `seconds` when the eyes ask for 0 degrees, then 30.
std::vector<float> Drive(DrivingHand hand, float seconds) {
    std::vector<float> shown;
    hand.Regrip(0.0f);
    for (int k = 0; k * Frame < seconds; ++k)
        shown.push_back(hand.Follow(k * Frame < 1.0f ? 0.0f : 30.0f, Frame));
    return shown;
}

TEST(DrivingHand, APerfectHandShowsWhatTheEyesWant) {
    DrivingHand hand;
    EXPECT_TRUE(hand.perfect());
    EXPECT_FLOAT_EQ(hand.Follow(12.5f, Frame), 12.5f);
    EXPECT_FLOAT_EQ(hand.Follow(-40.0f, Frame), -40.0f);
    EXPECT_FLOAT_EQ(hand.LineOffset(), 0.0f);
}

TEST(DrivingHand, ASeedReplaysItsHandAndSeedsDiffer) {
    EXPECT_EQ(Drive(DrivingHand(7), 20.0f), Drive(DrivingHand(7), 20.0f));
    std::vector<float> skills;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) skills.push_back(DrivingHand(seed).skill());
    const auto range = std::minmax_element(skills.begin(), skills.end());
    // Twenty players span steady and sloppy hands.
    EXPECT_GT(*range.second - *range.first, 0.5f);
}

TEST(DrivingHand, EveryHandTrailsATurnAndStaysNearTheWantedHeading) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        DrivingHand hand(seed);
        EXPECT_FALSE(hand.perfect());
        const std::vector<float> shown = Drive(hand, 20.0f);
        const std::size_t turn = static_cast<std::size_t>(1.0f / Frame) + 1;
        // The frame after the eyes turn the thumb has not caught up yet.
        EXPECT_LT(shown[turn], 30.0f) << "seed " << seed;
        // Once settled it stays within a few degrees of the wanted heading.
        for (std::size_t k = turn + static_cast<std::size_t>(2.0f / Frame); k < shown.size(); ++k)
            ASSERT_NEAR(shown[k], 30.0f, 10.0f) << "seed " << seed << ", frame " << k;
        EXPECT_LE(std::fabs(hand.LineOffset()), 1.6f) << "seed " << seed;
    }
}

}  // namespace

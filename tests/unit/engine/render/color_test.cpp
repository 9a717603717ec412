/*
 * Pins the conversion between float colours and 8-bit colours from both sides: chosen floats
 * against their expected bytes, then all 256 byte values sent to float and back.
 */
#include "engine/render/color.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::render {
namespace {

// NaN has a row of its own because it fails ordinary comparisons, so a clamp built on them could
// let it through.
TEST(Color, FloatToByteClampsAndRoundsHalvesToEven) {
    struct Case {
        float in;
        int out;
    } cases[] = {
        {0.0f, 0},
        {1.0f, 255},
        {-0.5f, 0},
        {1.7f, 255},
        {NAN, 0},
        {0.5f, 128},             // 127.5 -> 128 (even)
        {2.5f / 255.0f, 2},      // 2.5 -> 2 (even)
        {3.5f / 255.0f, 4},      // 3.5 -> 4
        {200.0f / 255.0f, 200},  // exact values survive
    };
    for (const Case& c : cases) EXPECT_EQ(ToByte(c.in), c.out) << c.in;
}

TEST(Color, EveryByteSurvivesARoundTrip) {
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        EXPECT_EQ(ToColor32(ToColor(Color32{b, b, b, b})), (Color32{b, b, b, b}));
    }
}

}  // namespace
}  // namespace engine::render

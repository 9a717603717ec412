// Palette addressing and shading: where a row's cells and its base colour lie for a
// position anywhere in either half, the shade factors, and the texture coordinate of a
// tap turned into a palette position.
#include "game/paint/palette_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const PaletteLayout Layout512{{512, 512}, {16, 16}};

TEST(PaletteLayout, RowBaseAndCellsFollowTheHalfAndCellRowOfThePosition) {
    struct Case {
        glm::ivec2 p;
        glm::ivec2 base;    // pixel read for the row's base colour (centre of cell 8)
        glm::ivec2 cell0;   // lower-left corner of the row's cell 0
        glm::ivec2 cell15;  // and of its cell 15
    };
    const Case cases[] = {
        {{200, 37}, {136, 40}, {0, 32}, {240, 32}},  // the worked examples
        {{300, 37}, {392, 40}, {256, 32}, {496, 32}},
        {{0, 0}, {136, 8}, {0, 0}, {240, 0}},              // left half, first pixel
        {{255, 15}, {136, 8}, {0, 0}, {240, 0}},           // left half, its last column
        {{256, 16}, {392, 24}, {256, 16}, {496, 16}},      // right half, first column
        {{511, 511}, {392, 504}, {256, 496}, {496, 496}},  // the far corner
        {{128, 511}, {136, 504}, {0, 496}, {240, 496}},    // top cell row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Layout512.RowBaseCentre(c.p), c.base) << c.p.x << "," << c.p.y;
        EXPECT_EQ(Layout512.RowCellCorner(c.p, 0), c.cell0) << c.p.x << "," << c.p.y;
        EXPECT_EQ(Layout512.RowCellCorner(c.p, 15), c.cell15) << c.p.x << "," << c.p.y;
        EXPECT_EQ(Layout512.RowCellCorner(c.p, PaletteLayout::BaseCell) + glm::ivec2(8, 8), c.base);
    }
}

TEST(PaletteLayout, SingleCellsAreAddressedByTheirOwnBlock) {
    EXPECT_EQ(Layout512.CellCorner({37, 100}), glm::ivec2(32, 96));
    EXPECT_EQ(Layout512.CellCentre({37, 100}), glm::ivec2(40, 104));
    EXPECT_EQ(Layout512.CellCorner({511, 0}), glm::ivec2(496, 0));
    EXPECT_EQ(Layout512.CellCentre({16, 15}), glm::ivec2(24, 8));
}

TEST(PaletteLayout, ContainsOnlyPixelsOfTheTexture) {
    EXPECT_TRUE(Layout512.Contains({0, 0}));
    EXPECT_TRUE(Layout512.Contains({511, 511}));
    EXPECT_FALSE(Layout512.Contains({512, 0}));
    EXPECT_FALSE(Layout512.Contains({0, 512}));
    EXPECT_FALSE(Layout512.Contains({-1, 5}));
    EXPECT_FALSE(Layout512.Contains({5, -1}));
}

TEST(PaletteShade, WhiteGradesDownToFiftyNineAndClampsAbove) {
    const int expected[16] = {59,  71,  85,  102, 123, 148, 177, 212,
                              255, 255, 255, 255, 255, 255, 255, 255};
    for (int k = 0; k < 16; ++k) {
        const auto c = PaletteShade({1, 1, 1, 1}, k);
        EXPECT_EQ(c.r, expected[k]) << "cell " << k;
        EXPECT_EQ(c.g, expected[k]) << "cell " << k;
        EXPECT_EQ(c.b, expected[k]) << "cell " << k;
    }
}

TEST(PaletteShade, AColourKeepsItsBaseInCellEightAndScalesEveryChannel) {
    const glm::vec4 base = engine::render::ToColor({200, 100, 50, 255});
    struct Case {
        int k;
        engine::render::Color32 c;
    };
    const Case cases[] = {{0, {47, 23, 12, 255}},    {7, {167, 83, 42, 255}},
                          {8, {200, 100, 50, 255}},  {9, {240, 120, 60, 255}},
                          {10, {255, 144, 72, 255}}, {15, {255, 255, 179, 255}}};
    for (const Case& c : cases) {
        const auto got = PaletteShade(base, c.k);
        EXPECT_EQ(got.r, c.c.r) << "cell " << c.k;
        EXPECT_EQ(got.g, c.c.g) << "cell " << c.k;
        EXPECT_EQ(got.b, c.c.b) << "cell " << c.k;
    }
    // Alpha is scaled like the others (a texture without alpha drops it).
    EXPECT_EQ(PaletteShade(base, 0).a, 59);
    EXPECT_FLOAT_EQ(PaletteShadeFactor(8), 1.0f);
    EXPECT_FLOAT_EQ(PaletteShadeFactor(9), 1.2f);
}

TEST(PalettePosition, TextureCoordinatesRoundToPixelsAndOutsideSelectsNothing) {
    const glm::ivec2 size{512, 512};
    struct Case {
        glm::vec2 uv;
        std::optional<glm::ivec2> p;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{0.0f, 0.0f}, glm::ivec2(0, 0)},
        {{0.2656f, 0.0723f}, glm::ivec2(136, 37)},
        {{0.5f, 0.5f}, glm::ivec2(256, 256)},
        {{1.0f, 1.0f}, glm::ivec2(511, 511)},          // the far edge is the last pixel
        {{0.5f / 512, 1.5f / 512}, glm::ivec2(0, 2)},  // halves to even
        {{2.5f / 512, 3.5f / 512}, glm::ivec2(2, 4)},
        {{-0.001f, 0.5f}, std::nullopt},
        {{0.5f, 1.001f}, std::nullopt},
        {{1.5f, 0.5f}, std::nullopt},
        {{nan, 0.5f}, std::nullopt},
        {{0.5f, std::numeric_limits<float>::infinity()}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaletteLayout::PositionAt(c.uv, size), c.p) << c.uv.x << "," << c.uv.y;
    }
    EXPECT_EQ(PaletteLayout::PositionAt({0.5f, 0.5f}, {0, 0}), std::nullopt);
}

}  // namespace

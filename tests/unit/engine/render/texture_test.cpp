/*
 * Exercises a pixel image end to end: single and block writes, PNG encoding and decoding in
 * memory, saving and loading on disk, and the version counter. Pixels are held row by row from the
 * bottom up, while a PNG runs from the top down, so the encode and decode paths must both flip
 * rows. A round trip alone would pass if neither flipped, which is why one test decodes the file
 * with stb_image directly. The disk tests write under one output folder that outlives the run, so
 * a test that needs a missing folder has to remove it first.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>

namespace engine::render {
namespace {

namespace fs = std::filesystem;

// Safe to call repeatedly, since create_directories does nothing when the folder already exists.
fs::path OutDir() {
    fs::path dir = fs::path(SM_TEST_OUT) / "render";
    fs::create_directories(dir);
    return dir;
}

// The channels use different mixes of x and y, so swapped axes, flipped rows or exchanged channels
// change the result. Alpha varies too: in the 13x7 image it falls from 255 to 237. An Rgb8 texture
// drops that alpha and reads back 255.
Texture Gradient(int w, int h, TextureFormat format) {
    Texture t(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel(x, y,
                       Color32{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                               static_cast<std::uint8_t>((x + y) * 3),
                               static_cast<std::uint8_t>(255 - x - y)});
    return t;
}

TEST(Texture, PixelsAddressFromTheLowerLeftAndIgnoreOutsideWrites) {
    Texture t(4, 3);
    t.SetPixel(0, 0, {1, 2, 3, 4});
    t.SetPixel(3, 2, {9, 9, 9, 9});
    t.SetPixel(4, 0, {7, 7, 7, 7});   // outside: ignored
    t.SetPixel(-1, 1, {7, 7, 7, 7});  // outside: ignored
    EXPECT_EQ(t.GetPixels()[0], (Color32{1, 2, 3, 4})) << "row 0 is the bottom row";
    // Index 11 is row 2, column 3 in a texture 4 wide: 2 * 4 + 3.
    EXPECT_EQ(t.GetPixels()[11], (Color32{9, 9, 9, 9}));
    EXPECT_EQ(t.GetPixel(3, 2), (Color32{9, 9, 9, 9}));
    EXPECT_EQ(t.GetPixel(10, 10), (Color32{9, 9, 9, 9})) << "reads clamp to the edge";
    for (int x = 1; x < 4; ++x) EXPECT_EQ(t.GetPixel(x, 0), (Color32{0, 0, 0, 0}));
}

TEST(Texture, BlockWritesAreClippedAndCheckTheirSize) {
    Texture t(8, 8);
    std::vector<Color32> block(4 * 3, Color32{50, 60, 70, 255});
    block[0] = {1, 1, 1, 255};                    // lower-left of the block
    // Only columns 6 to 7 and rows 6 to 7 of the 4x3 block land inside, and a clipped write still
    // counts as success. Pixel (7, 7) must come from block index 1 * 4 + 1 = 5, so the source
    // stride stays 4 even when the copied width is 2.
    EXPECT_TRUE(t.SetPixels(6, 6, 4, 3, block));  // reaches past the top-right corner
    EXPECT_EQ(t.GetPixel(6, 6), (Color32{1, 1, 1, 255}));
    EXPECT_EQ(t.GetPixel(7, 7), (Color32{50, 60, 70, 255}));
    EXPECT_EQ(t.GetPixel(5, 6), (Color32{0, 0, 0, 0}));
    EXPECT_FALSE(t.SetPixels(0, 0, 3, 3, block)) << "12 pixels are not a 3x3 block";
    EXPECT_EQ(t.GetPixel(0, 0), (Color32{0, 0, 0, 0}));
    // An 8x8 texture needs 64 pixels, so 63 is refused.
    EXPECT_FALSE(t.SetPixels(std::vector<Color32>(63)));
}

TEST(Texture, Rgb8KeepsAlphaOpaque) {
    Texture t(2, 2, TextureFormat::Rgb8);
    EXPECT_EQ(t.GetPixel(0, 0).a, 255);
    t.SetPixel(1, 1, {10, 20, 30, 40});
    EXPECT_EQ(t.GetPixel(1, 1), (Color32{10, 20, 30, 255}));
}

TEST(Texture, PngRoundTripKeepsEveryPixel) {
    for (TextureFormat format : {TextureFormat::Rgba8, TextureFormat::Rgb8}) {
        const Texture original = Gradient(13, 7, format);
        const std::vector<std::uint8_t> png = original.EncodePng();
        ASSERT_FALSE(png.empty());
        int w = 0, h = 0, channels = 0;
        ASSERT_TRUE(
            stbi_info_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels));
        EXPECT_EQ(channels, format == TextureFormat::Rgb8 ? 3 : 4);

        // Starts at 1x1 so that the decode has to take its size from the PNG.
        Texture decoded(1, 1, format);
        ASSERT_TRUE(decoded.DecodePng(png));
        ASSERT_EQ(decoded.Width(), 13);
        ASSERT_EQ(decoded.Height(), 7);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x) ASSERT_EQ(decoded.GetPixel(x, y), original.GetPixel(x, y));
    }
}

TEST(Texture, PngFilesRunTopDown) {
    // Other tools read our PNGs: the texture's bottom row must be the image's last row.
    Texture t(2, 2);
    t.SetPixel(0, 0, {255, 0, 0, 255});
    const auto png = t.EncodePng();
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    // Skips h - 1 rows of w pixels. A pixel is 4 bytes here because the load asked for 4 channels,
    // whatever the file holds.
    const stbi_uc* lastRowFirstPixel = data + (h - 1) * w * 4;
    EXPECT_EQ(lastRowFirstPixel[0], 255);
    EXPECT_EQ(data[0], 0) << "top-left of the file is the texture's (0, 1)";
    stbi_image_free(data);
}

TEST(Texture, BadImagesFailAndLeaveTheTextureAlone) {
    Texture t = Gradient(3, 3, TextureFormat::Rgba8);
    const Color32 before = t.GetPixel(1, 1);
    // Opens with the first four bytes of a PNG signature and then departs from it, so a check of
    // those bytes alone would not reject it.
    const std::vector<std::uint8_t> garbage = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(t.DecodePng(garbage));
    EXPECT_FALSE(t.DecodePng({}));
    EXPECT_FALSE(t.LoadPng((OutDir() / "no-such-file.png").string()));
    EXPECT_EQ(t.Width(), 3);
    EXPECT_EQ(t.GetPixel(1, 1), before);
}

TEST(Texture, SaveReplacesTheFileWithoutLeavingATemporary) {
    const fs::path dir = OutDir() / "save" / "nested";
    // Removes what an earlier run left behind; otherwise the folders would exist already and their
    // creation would go untested.
    fs::remove_all(OutDir() / "save");
    const fs::path file = dir / "palette.png";
    Texture first = Gradient(5, 4, TextureFormat::Rgb8);
    ASSERT_TRUE(first.SavePng(file.string())) << "missing folders are created";
    // A different size from the first image, so the width of 2 read back below proves that the
    // second save replaced the file.
    Texture second(2, 2, TextureFormat::Rgb8);
    second.Fill({9, 8, 7, 255});
    ASSERT_TRUE(second.SavePng(file.string()));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

    Texture loaded;
    ASSERT_TRUE(loaded.LoadPng(file.string()));
    EXPECT_EQ(loaded.Width(), 2);
    EXPECT_EQ(loaded.GetPixel(1, 1), (Color32{9, 8, 7, 255}));
}

TEST(Texture, ApplyRaisesTheVersionTheDeviceUploads) {
    Texture t(4, 4);
    // Comparisons are relative to this value, so the test does not depend on where the counter
    // starts.
    const auto v0 = t.Version();
    t.SetPixel(1, 1, {1, 1, 1, 1});
    EXPECT_EQ(t.Version(), v0) << "edits wait for Apply";
    t.Apply();
    EXPECT_GT(t.Version(), v0);
    Texture copy = t;
    EXPECT_EQ(copy.GetPixel(1, 1), (Color32{1, 1, 1, 1}));
}

}  // namespace
}  // namespace engine::render

/*
 * Checks how a font turns characters into glyphs on atlas pages, measures text, and shares its
 * file's bytes with other fonts. The fixture tests work on one font loaded for the whole suite, so
 * its glyph cache grows from test to test. Tests that need a fresh cache or a full atlas load a
 * font of their own. The last test draws text through real offscreen devices and counts the bright
 * pixels.
 */
#include "engine/render/font.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/render/render_device.h"

namespace engine::render {
namespace {

class FontTest : public ::testing::Test {
  protected:
    // Loaded once for the suite, so glyphs made by one test are still cached in the next. No test
    // here may assume an empty cache.
    static void SetUpTestSuite() { font = Font::LoadDefault(); }
    static void TearDownTestSuite() { font.reset(); }
    void SetUp() override { ASSERT_NE(font, nullptr) << Font::DefaultFontPath(); }
    static std::shared_ptr<Font> font;
};
std::shared_ptr<Font> FontTest::font;

// Counts the pixels in the glyph's rectangle whose alpha is over 128, so faint antialiased edges
// are left out.
int InkIn(const Texture& page, const Glyph& g) {
    int ink = 0;
    for (int y = g.y; y < g.y + g.height; ++y)
        for (int x = g.x; x < g.x + g.width; ++x) ink += page.GetPixel(x, y).a > 128 ? 1 : 0;
    return ink;
}

TEST_F(FontTest, ChineseGlyphsRasteriseIntoTheAtlas) {
    for (char32_t cp : {U'关', U'卡', U'1', U'A'}) {
        ASSERT_TRUE(font->HasGlyph(cp));
        const Glyph& g = font->GetGlyph(cp, 32);
        EXPECT_GT(g.width, 4);
        EXPECT_GT(g.height, 4);
        EXPECT_GT(g.advance, 8.0f);
        // A tenth of the box must be inked, which an empty or nearly empty rectangle would fail.
        EXPECT_GT(InkIn(*font->Pages()[g.page], g), g.width * g.height / 10)
            << static_cast<int>(cp);
    }
    EXPECT_FALSE(font->HasGlyph(U'\U0001F697')) << "no emoji in the font";
}

TEST_F(FontTest, GlyphsAreMadeOncePerSize) {
    // Compared as a difference, because earlier tests may already have put glyphs in the shared
    // font.
    const std::size_t before = font->CachedGlyphCount();
    const Glyph& a = font->GetGlyph(U'关', 24);
    const Glyph& b = font->GetGlyph(U'关', 24.3f);  // rounds to the same size
    // Equal addresses show that the second call returned the cached entry and not an equal copy.
    // The reference is used again after size 48 is added, so entries must stay put as the cache
    // grows.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(font->CachedGlyphCount(), before + 1);
    const Glyph& big = font->GetGlyph(U'关', 48);
    EXPECT_GT(big.width, a.width * 3 / 2);
    // Packs x and y into one number that differs when either does, as y stays far below 10000 on a
    // 1024 page.
    EXPECT_NE(big.x * 10000 + big.y, a.x * 10000 + a.y) << "sizes get separate places";
}

TEST_F(FontTest, MeasureAddsAdvancesAndTakesTheWidestLine) {
    const float a = font->GetGlyph(U'关', 40).advance;
    const float b = font->GetGlyph(U'卡', 40).advance;
    const float space = font->GetGlyph(U' ', 40).advance;
    const float one = font->GetGlyph(U'1', 40).advance;
    EXPECT_FLOAT_EQ(font->MeasureText("关卡 1", 40), a + b + space + one);
    // The outer lines hold a single digit each, so the middle line sets the width. Adding all
    // three lines up would give two digits too many.
    EXPECT_FLOAT_EQ(font->MeasureText("1\n关卡 1\n1", 40), a + b + space + one);
    EXPECT_FLOAT_EQ(font->MeasureText("", 40), 0.0f);
    // The trailing newline opens a third, empty line, which counts.
    EXPECT_EQ(Font::LineCount("a\nb\n"), 3);
    // CJK glyphs are about one em wide.
    EXPECT_NEAR(a, 40.0f, 4.0f);
}

TEST_F(FontTest, MetricsScaleWithSize) {
    const FontMetrics m20 = font->Metrics(20), m40 = font->Metrics(40);
    EXPECT_GT(m20.ascent, 0.0f);
    EXPECT_LT(m20.descent, 0.0f);
    EXPECT_NEAR(m40.lineHeight, 2.0f * m20.lineHeight, 0.01f);
    // Descent is negative, so subtracting it gives the full height from the lowest to the highest
    // point.
    EXPECT_GE(m20.lineHeight, m20.ascent - m20.descent);
}

TEST_F(FontTest, AFullPageSpillsIntoANewOne) {
    // A font of its own, so that 120 large glyphs do not fill the suite's shared atlas.
    auto local = Font::LoadDefault();
    ASSERT_NE(local, nullptr);
    // 120 px CJK glyphs: about 80 fit on a 1024 page.
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 120; ++cp) local->GetGlyph(cp, 120);
    ASSERT_GE(local->Pages().size(), 2u);
    const Glyph& first = local->GetGlyph(0x4E00, 120);
    const Glyph& last = local->GetGlyph(0x4E00 + 119, 120);
    EXPECT_EQ(first.page, 0);
    EXPECT_EQ(last.page, static_cast<int>(local->Pages().size()) - 1);
    EXPECT_GT(InkIn(*local->Pages()[first.page], first), 0)
        << "earlier glyphs stay where they were";
}

TEST(FontLoad, MissingOrBadFilesGiveNoFont) {
    EXPECT_EQ(Font::Load("/no/such/font.ttf"), nullptr);
    // A text file in place of a font, so it is the parsing that has to fail.
    EXPECT_EQ(Font::Load(std::string(SM_TEST_OUT) + "/../CMakeCache.txt"), nullptr);
    EXPECT_EQ(Font::Load(Font::DefaultFontPath(), 7), nullptr) << "the collection has two faces";
}

// The font file is read once per process; every font made from it later shares those
// bytes but rasterises into an atlas of its own.
TEST(FontLoad, TheFileIsReadOnceAndEachFontKeepsItsOwnAtlas) {
    auto first = Font::LoadDefault();
    ASSERT_NE(first, nullptr);
    // Taken after a first load and compared later, since other tests in the process may have read
    // files too.
    const std::size_t reads = Font::FilesRead();
    first.reset();  // no font of the file is left alive
    auto a = Font::LoadDefault();
    auto b = Font::LoadDefault();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Font::FilesRead(), reads);
    const Glyph& ga = a->GetGlyph(U'卡', 36);
    // Making a glyph in one font must leave the other's cache empty, although both use the same
    // bytes.
    EXPECT_EQ(b->CachedGlyphCount(), 0u);
    const Glyph& gb = b->GetGlyph(U'卡', 36);
    EXPECT_EQ(gb.width, ga.width);
    EXPECT_GT(InkIn(*b->Pages()[gb.page], gb), gb.width * gb.height / 10);
}

// Tests and tools make and drop devices one after another; a font made on one keeps
// drawing on the next, and so does a new font from the shared file.
TEST(FontLoad, TextDrawsOnDevicesMadeOneAfterAnother) {
    Log::SetEcho(false);
    auto font = Font::LoadDefault();
    ASSERT_NE(font, nullptr);
    for (int round = 0; round < 3; ++round) {
        // Rounds 0 and 1 use one font on two devices; round 2 brings a new font. The device of the
        // round before is already gone by then, as it dies at the end of the loop body.
        if (round == 2) font = Font::LoadDefault();
        auto device =
            RenderDevice::Create({.mode = DeviceMode::Offscreen, .width = 160, .height = 90});
        ASSERT_NE(device, nullptr);
        device->BeginFrame({.clear = ClearMode::Color, .clearColor = {0, 0, 0, 1}});
        device->DrawText(*font, "关卡 7", {10, 30}, 40, glm::vec4(1.0f));
        device->EndFrame();
        Texture screen;
        ASSERT_TRUE(device->ReadScreenPixels(screen));
        int ink = 0;
        for (const Color32 p : screen.GetPixels()) ink += p.r > 128 ? 1 : 0;
        EXPECT_GT(ink, 300) << "round " << round;
        device->Present();
    }
    Log::SetEcho(true);
}

}  // namespace
}  // namespace engine::render

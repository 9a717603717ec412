#pragma once
// A TrueType font with a glyph atlas filled on demand: a glyph is rasterised the first
// time it is asked for at a pixel size, then drawn from the atlas. The default font
// (WenQuanYi Micro Hei) covers the Chinese and Latin texts of the game. After the
// first frame that shows a text, drawing and measuring it again allocates nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace engine::render {

// Vertical measures at one pixel size, in pixels from the baseline (y up).
struct FontMetrics {
    float ascent = 0.0f;      // top of tall glyphs, above the baseline
    float descent = 0.0f;     // bottom of descenders, negative
    float lineHeight = 0.0f;  // baseline to baseline
};

// A glyph in the atlas at one pixel size.
struct Glyph {
    int page = 0;               // index into Pages()
    int x = 0, y = 0;           // lower-left corner in the page, pixels
    int width = 0, height = 0;  // bitmap size (0 for blanks such as spaces)
    int left = 0;               // bitmap's left edge from the pen position
    int top = 0;                // bitmap's top edge above the baseline
    float advance = 0.0f;       // pen movement to the next glyph
};

class Font {
  public:
    // Null (with an error log line) when the file cannot be read or is no font.
    // A file is read from disk once per process and its bytes shared by every font
    // loaded from it later; each font still has its own glyph atlas.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    // The game's font, WenQuanYi Micro Hei from the system font folder.
    static std::shared_ptr<Font> LoadDefault();
    // The game's font shared by every label, on the screen and in the world: loaded on
    // first use and kept while any text holds it, so each glyph is rasterised once.
    // Null (said once in the log) when it cannot be read.
    static std::shared_ptr<Font> SharedDefault();
    static std::string DefaultFontPath();
    // Font files opened from disk since the process started.
    static std::size_t FilesRead();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Pixel sizes are em sizes, rounded to whole pixels and kept within 1..256.
    static int GlyphSize(float pixelSize);
    FontMetrics Metrics(float pixelSize) const;
    bool HasGlyph(char32_t codepoint) const;

    // The glyph for a code point, rasterised into the atlas on first use.
    const Glyph& GetGlyph(char32_t codepoint, float pixelSize);
    // Width of the widest line ('\n' starts a new line).
    float MeasureText(std::string_view utf8, float pixelSize);
    // Number of lines (1 for empty text).
    static int LineCount(std::string_view utf8);

    // Atlas pages (RGBA: white with the glyph coverage in alpha).
    std::span<const std::shared_ptr<Texture>> Pages() const;
    std::size_t CachedGlyphCount() const;

    static constexpr int PageSize = 1024;

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine::render

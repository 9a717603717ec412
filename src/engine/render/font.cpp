/*
 * Loads a TrueType face with stb_truetype and supplies metrics and glyph bitmaps for text layout.
 * Load takes the file's bytes from a cache shared by the process and sets up the face; GetGlyph
 * rasterises a glyph the first time it is asked for, stores it in the font's atlas and answers
 * from a map afterwards. All pixel sizes go through GlyphSize, so metrics, cache keys and bitmaps
 * agree on one whole size. The mutex here guards the file cache alone, not a font's glyphs or
 * atlas.
 */
#include "engine/render/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/utf8.h"

#ifndef SM_FONT_DIR
// Used when the build does not define SM_FONT_DIR. DefaultFontPath adds the slash, so the
// directory is written without one.
#define SM_FONT_DIR "/usr/share/fonts/truetype/wqy"
#endif

namespace engine::render {
namespace {

// Less than a font's table directory is no font; the face lookup reads that far.
constexpr std::size_t MinFontFileSize = 12;

using FontFile = std::shared_ptr<const std::vector<unsigned char>>;

// Counts files opened, not requests. It is atomic because FilesRead reads it without taking the
// cache's mutex.
std::atomic<std::size_t> g_filesRead{0};

// Opens at the end so that tellg gives the size. Null means the file could not be opened, sized or
// read in full; an empty file gives an empty vector instead.
FontFile ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    ++g_filesRead;
    const std::streamoff size = in.tellg();
    if (size < 0) return nullptr;
    auto bytes = std::make_shared<std::vector<unsigned char>>(static_cast<std::size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes->data()), size)) return nullptr;
    return bytes;
}

// The bytes of every font file this process has opened, by path. The CJK font is
// megabytes; each engine (and every test or race that makes one) would otherwise read
// and hold its own copy. Fonts keep their own glyph atlases: only the file is shared,
// and it is never written to, so any number of fonts may read it at once.
FontFile SharedFontFile(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, FontFile, std::less<>> files;
    // Held during the read as well, so two threads asking for the same new path read it once and
    // the second waits for the result.
    std::lock_guard lock(mutex);
    if (auto it = files.find(path); it != files.end()) return it->second;
    FontFile bytes = ReadWholeFile(path);
    // Only what looks like a font is kept; anything else is read again (and refused
    // again) when asked for, rather than sitting in memory for nothing.
    if (bytes && bytes->size() >= MinFontFileSize &&
        stbtt_GetFontOffsetForIndex(bytes->data(), 0) >= 0)
        files.emplace(path, bytes);
    // Bytes that do not look like a font are still returned, which lets Load report a bad face
    // separately from a file it cannot open.
    return bytes;
}

}  // namespace

// info points into the bytes held by data, so data must stay alive and unchanged as long as the
// face is in use. bitmap is scratch space reused from glyph to glyph.
struct Font::Impl {
    FontFile data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    GlyphAtlas atlas{PageSize};
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::vector<std::uint8_t> bitmap;

    float Scale(int size) const {
        // Scales the em square, not ascent to descent, to the pixel size: a font of 2048 units per
        // em at size 64 gets 64 / 2048 = 0.03125.
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(size));
    }
};

Font::Font(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because the unique_ptr needs the complete Impl to destroy it.
Font::~Font() = default;

std::string Font::DefaultFontPath() { return std::string(SM_FONT_DIR) + "/wqy-microhei.ttc"; }

std::shared_ptr<Font> Font::LoadDefault() { return Load(DefaultFontPath(), 0); }

// Holds the font weakly, so it goes away with its last user and is loaded again on the next
// request. A failed load is remembered, so the error is logged once and later calls return null at
// once.
std::shared_ptr<Font> Font::SharedDefault() {
    static std::weak_ptr<Font> shared;
    static bool failed = false;
    if (auto f = shared.lock()) return f;
    if (failed) return nullptr;
    auto f = LoadDefault();
    if (!f) {
        failed = true;
        Log::Error("The game's font could not be loaded; text draws nothing.");
        return nullptr;
    }
    shared = f;
    return f;
}

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    auto impl = std::make_unique<Impl>();
    impl->data = SharedFontFile(path);
    if (!impl->data) {
        Log::Error("Font: cannot open " + path);
        return nullptr;
    }
    const std::vector<unsigned char>& bytes = *impl->data;
    // Files too short for a header are refused before stb_truetype sees them, as it takes no
    // length and would read past the end. faceIndex picks a face within a collection file.
    const int offset =
        bytes.size() < MinFontFileSize ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), faceIndex);
    if (offset < 0 || !stbtt_InitFont(&impl->info, bytes.data(), offset)) {
        Log::Error("Font: " + path + " holds no usable font face " + std::to_string(faceIndex));
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    impl->glyphs.reserve(1024);
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

int Font::GlyphSize(float pixelSize) {
    // Written as a negated comparison so that NaN also ends up at 1. Otherwise 47.6 gives 48, 0.3
    // gives 1 and 900 gives 256.
    if (!(pixelSize > 0.0f)) return 1;
    return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 256);
}

FontMetrics Font::Metrics(float pixelSize) const {
    const float s = _impl->Scale(GlyphSize(pixelSize));
    // Descent is negative below the baseline. With 1900, -500 and no gap at a scale of 0.02, the
    // result is 38, -10 and a line height of 48.
    return {static_cast<float>(_impl->ascent) * s, static_cast<float>(_impl->descent) * s,
            static_cast<float>(_impl->ascent - _impl->descent + _impl->lineGap) * s};
}

// Index 0 is the font's glyph for missing characters.
bool Font::HasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint)) != 0;
}

const Glyph& Font::GetGlyph(char32_t codepoint, float pixelSize) {
    const int size = GlyphSize(pixelSize);
    // The size is at most 256 and fits in the low 16 bits, so code point and size never overlap.
    // 'A' (65) at 48 gives 65 * 65536 + 48 = 4259888.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(codepoint) << 16) | static_cast<std::uint64_t>(size);
    if (auto it = _impl->glyphs.find(key); it != _impl->glyphs.end()) return it->second;

    Impl& f = *_impl;
    const float scale = f.Scale(size);
    const int index = stbtt_FindGlyphIndex(&f.info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f.info, index, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f.info, index, scale, scale, &x0, &y0, &x1, &y1);

    Glyph glyph;
    glyph.advance = static_cast<float>(advance) * scale;
    glyph.left = x0;
    glyph.top = -y0;  // the rasteriser's y runs down from the baseline
    // A box from y0 = -30 to y1 = 5 gives a top of 30 and a height of 35.
    const int w = x1 - x0, h = y1 - y0;
    GlyphAtlas::Place place;
    // A glyph with no ink, or one the atlas cannot place, skips this block and keeps just its
    // advance and bearings. It is cached like the others, so it is not tried again.
    if (w > 0 && h > 0 && f.atlas.Allocate(w, h, place)) {
        f.bitmap.assign(static_cast<std::size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmap(&f.info, f.bitmap.data(), w, h, w, scale, scale, index);
        f.atlas.Write(place, w, h, f.bitmap.data());
        glyph.page = place.page;
        glyph.x = place.x;
        glyph.y = place.y;
        glyph.width = w;
        glyph.height = h;
    }
    // References to unordered_map elements survive later inserts, and nothing here erases them, so
    // a returned glyph stays valid as long as the font.
    return f.glyphs.emplace(key, glyph).first->second;
}

// Returns the width of the widest line: with advances of 10, "ab\nc" gives 20. Measuring goes
// through GetGlyph, so it also rasterises glyphs not seen before.
float Font::MeasureText(std::string_view utf8, float pixelSize) {
    float widest = 0.0f, pen = 0.0f;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = DecodeUtf8(utf8, i);
        if (cp == U'\n') {
            widest = std::max(widest, pen);
            pen = 0.0f;
            continue;
        }
        pen += GetGlyph(cp, pixelSize).advance;
    }
    return std::max(widest, pen);
}

// An empty text has one line, and "a\n" has two.
int Font::LineCount(std::string_view utf8) {
    return 1 + static_cast<int>(std::count(utf8.begin(), utf8.end(), '\n'));
}

std::size_t Font::FilesRead() { return g_filesRead.load(); }

// A glyph's page field is an index into this span.
std::span<const std::shared_ptr<Texture>> Font::Pages() const { return _impl->atlas.Pages(); }

std::size_t Font::CachedGlyphCount() const { return _impl->glyphs.size(); }

}  // namespace engine::render

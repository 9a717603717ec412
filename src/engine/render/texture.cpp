/*
 * Keeps an image as CPU pixels, bottom row first, and tracks which part has changed. Edits grow a
 * dirty box, and Apply merges that box into the pending one and raises the version, so edits made
 * pixel by pixel need an Apply afterwards, while decoding calls it itself. Rgb8 textures store
 * alpha as 255 on each way in. Loading and saving go through stb and turn the rows over, because
 * PNG counts them from the top.
 */
#include "engine/render/texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine::render {
namespace {

// PNG rows run top-down, ours bottom-up.
void FlipRows(const std::uint8_t* src, std::uint8_t* dst, int width, int height, int channels) {
    // Widened before multiplying so the byte offsets do not overflow an int. Source and
    // destination must not overlap, since rows are copied straight across.
    const std::size_t row = static_cast<std::size_t>(width) * channels;
    for (int y = 0; y < height; ++y) std::copy_n(src + row * y, row, dst + row * (height - 1 - y));
}

// The callback stb writes through: `context` is the output vector. Appending keeps the result
// whole even if the data comes in several pieces.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, bool mipmaps)
    : _format(format), _mipmaps(mipmaps) {
    Resize(width, height);
}

Color32 Texture::Stored(Color32 c) const {
    if (_format == TextureFormat::Rgb8) c.a = 255;
    return c;
}

// Old pixels are not kept: the image becomes transparent black, or opaque black for Rgb8. Negative
// sizes count as 0.
void Texture::Resize(int width, int height) {
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _pixels.assign(static_cast<std::size_t>(_width) * _height, Stored(Color32{0, 0, 0, 0}));
    MarkDirty(0, 0, _width, _height);
}

// Boxes are half-open, and one with no width or height is empty. Setting pixels (2, 3) and (5, 1)
// gives {2, 1, 6, 4}, a single box that also covers untouched pixels between them.
void Texture::MarkDirty(int x0, int y0, int x1, int y1) {
    if (x0 >= x1 || y0 >= y1) return;
    int* d = _dirty;
    if (d[0] >= d[2] || d[1] >= d[3]) {
        d[0] = x0, d[1] = y0, d[2] = x1, d[3] = y1;
        return;
    }
    d[0] = std::min(d[0], x0), d[1] = std::min(d[1], y0);
    d[2] = std::max(d[2], x1), d[3] = std::max(d[3], y1);
}

// Coordinates outside are clamped to the nearest edge pixel, unlike SetPixel, which ignores them.
// An empty texture has no edge to clamp to and returns transparent black.
Color32 Texture::GetPixel(int x, int y) const {
    if (_pixels.empty()) return Color32{0, 0, 0, 0};
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<std::size_t>(y) * _width + x];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[static_cast<std::size_t>(y) * _width + x] = Stored(color);
    MarkDirty(x, y, x + 1, y + 1);
}

// The count must match the whole image exactly, otherwise nothing changes.
bool Texture::SetPixels(std::span<const Color32> pixels) {
    if (pixels.size() != _pixels.size()) return false;
    std::transform(pixels.begin(), pixels.end(), _pixels.begin(),
                   [this](Color32 c) { return Stored(c); });
    MarkDirty(0, 0, _width, _height);
    return true;
}

bool Texture::SetPixels(int x, int y, int width, int height, std::span<const Color32> pixels) {
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    // Clips the block to the texture, while the source index below still counts from the unclipped
    // corner. With x = -2, the first two columns of each source row are skipped.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, _width), y1 = std::min(y + height, _height);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            _pixels[static_cast<std::size_t>(py) * _width + px] =
                Stored(pixels[static_cast<std::size_t>(py - y) * width + (px - x)]);
    MarkDirty(x0, y0, x1, y1);
    return true;
}

void Texture::Fill(Color32 color) {
    std::fill(_pixels.begin(), _pixels.end(), Stored(color));
    MarkDirty(0, 0, _width, _height);
}

// Pending boxes add up over several calls, so an earlier change is not lost when Apply runs again.
// The version rises even when nothing was dirty.
void Texture::Apply() {
    int* p = _pending;
    const int* d = _dirty;
    if (d[0] < d[2] && d[1] < d[3]) {
        if (p[0] >= p[2] || p[1] >= p[3]) {
            std::copy_n(d, 4, p);
        } else {
            p[0] = std::min(p[0], d[0]), p[1] = std::min(p[1], d[1]);
            p[2] = std::max(p[2], d[2]), p[3] = std::max(p[3], d[3]);
        }
    }
    std::fill_n(_dirty, 4, 0);
    ++_version;
}

void Texture::SetMipmaps(bool mipmaps) { _mipmaps = mipmaps; }
void Texture::SetFilter(TextureFilter filter) { _filter = filter; }
void Texture::SetWrap(TextureWrap wrap) { _wrap = wrap; }

bool Texture::DecodePng(std::span<const std::uint8_t> bytes) {
    std::string why;
    if (TryDecodePng(bytes, &why)) return true;
    Log::Error("Texture: " + why);
    return false;
}

// Leaves the texture as it was on failure and logs nothing itself; `why` may be null.
bool Texture::TryDecodePng(std::span<const std::uint8_t> bytes, std::string* why) {
    int w = 0, h = 0, channels = 0;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        if (why) *why = "cannot decode an empty image";
        return false;
    }
    // The final 4 makes stb return RGBA whatever the file holds, which the copy into Color32 below
    // relies on.
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        if (why) *why = std::string("cannot decode image: ") + stbi_failure_reason();
        return false;
    }
    _width = w;
    _height = h;
    _pixels.resize(static_cast<std::size_t>(w) * h);
    FlipRows(data, reinterpret_cast<std::uint8_t*>(_pixels.data()), w, h, 4);
    stbi_image_free(data);
    if (_format == TextureFormat::Rgb8)
        for (Color32& c : _pixels) c.a = 255;
    MarkDirty(0, 0, _width, _height);
    Apply();
    return true;
}

bool Texture::LoadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Texture: cannot open " + path);
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // DecodePng has already logged the reason; the line here adds which file it was.
    if (!DecodePng(bytes)) {
        Log::Error("Texture: " + path + " is not a readable image");
        return false;
    }
    return true;
}

// Empty when the texture has no pixels. Rgb8 is written with three channels, so its files carry no
// alpha.
std::vector<std::uint8_t> Texture::EncodePng() const {
    std::vector<std::uint8_t> png;
    if (_width <= 0 || _height <= 0) return png;
    const int channels = _format == TextureFormat::Rgb8 ? 3 : 4;
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(_width) * _height * channels);
    std::size_t i = 0;
    for (const Color32& c : _pixels) {
        packed[i++] = c.r;
        packed[i++] = c.g;
        packed[i++] = c.b;
        if (channels == 4) packed[i++] = c.a;
    }
    std::vector<std::uint8_t> topDown(packed.size());
    FlipRows(packed.data(), topDown.data(), _width, _height, channels);
    stbi_write_png_to_func(AppendBytes, &png, _width, _height, channels, topDown.data(),
                           _width * channels);
    return png;
}

bool Texture::SavePng(const std::string& path) const {
    const std::vector<std::uint8_t> png = EncodePng();
    if (png.empty()) {
        Log::Error("Texture: nothing to save to " + path);
        return false;
    }
    // Passing an error code keeps create_directories from throwing; the result of the write is
    // what the caller gets.
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    return WriteFileAtomic(target,
                           std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}  // namespace engine::render

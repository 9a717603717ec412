#pragma once
// An image with its pixels on the CPU (readable and writable at any time) and a GPU
// copy. Pixel (0, 0) is the lower-left corner, the same origin as mesh texture
// coordinates, so palette positions and UVs address the same texel. Changes reach the
// GPU copy when Apply() commits them; only the changed block is sent again.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/gpu_link.h"

namespace engine::render {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };
// Rgb8 keeps every alpha at 255 and writes PNG files without an alpha channel.
enum class TextureFormat { Rgba8, Rgb8 };

class Texture {
  public:
    Texture() = default;
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8,
            bool mipmaps = false);

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }

    // New size, all pixels transparent black (opaque black for Rgb8).
    void Resize(int width, int height);

    // Outside the image GetPixel reads the nearest edge pixel and SetPixel does nothing.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // Rows from the bottom up, Width() * Height() of them.
    std::span<const Color32> GetPixels() const { return _pixels; }
    // A whole image; false (and nothing changes) when the count does not match.
    bool SetPixels(std::span<const Color32> pixels);
    // A block with its lower-left corner at (x, y), rows from the bottom up; the part
    // outside the image is dropped. False when the count is not width * height.
    bool SetPixels(int x, int y, int width, int height, std::span<const Color32> pixels);
    void Fill(Color32 color);

    // Commits CPU changes to the GPU copy, which is refreshed before its next use.
    void Apply();

    bool Mipmaps() const { return _mipmaps; }
    void SetMipmaps(bool mipmaps);
    TextureFilter Filter() const { return _filter; }
    void SetFilter(TextureFilter filter);
    TextureWrap Wrap() const { return _wrap; }
    void SetWrap(TextureWrap wrap);

    // PNG in and out. Decoding replaces size and pixels with the image's and applies;
    // on failure it logs why and leaves the texture unchanged.
    bool DecodePng(std::span<const std::uint8_t> bytes);
    // The same without the log line: on failure `why` (when given) says what was wrong.
    bool TryDecodePng(std::span<const std::uint8_t> bytes, std::string* why = nullptr);
    bool LoadPng(const std::string& path);
    std::vector<std::uint8_t> EncodePng() const;
    // Writes through a temporary file, flushed to disk and renamed over the old one
    // (WriteFileAtomic), so a crash mid-write never leaves a half-written image behind.
    // Creates missing parent folders. A failure logs one line and returns false.
    bool SavePng(const std::string& path) const;

    std::uint64_t Version() const { return _version; }
    // The texture of a render target: the GPU image is drawn, not uploaded, and the
    // CPU pixels are filled only by reading the target back.
    bool IsRenderTargetImage() const { return _renderTargetImage; }

    std::string name;

  private:
    friend struct detail::GpuAccess;
    friend class RenderTarget;
    void MarkDirty(int x0, int y0, int x1, int y1);
    Color32 Stored(Color32 c) const;

    int _width = 0;
    int _height = 0;
    TextureFormat _format = TextureFormat::Rgba8;
    bool _mipmaps = false;
    TextureFilter _filter = TextureFilter::Bilinear;
    TextureWrap _wrap = TextureWrap::Repeat;
    bool _renderTargetImage = false;
    std::vector<Color32> _pixels;
    std::uint64_t _version = 1;
    // Changed since the last Apply, and committed but not yet uploaded (x0 y0 x1 y1,
    // exclusive ends; empty when x0 >= x1).
    int _dirty[4] = {0, 0, 0, 0};
    mutable int _pending[4] = {0, 0, 0, 0};
    mutable std::uint64_t _pendingBase = 0;  // version the pending block applies on top of
    mutable detail::GpuLink _gpu;
};

}  // namespace engine::render

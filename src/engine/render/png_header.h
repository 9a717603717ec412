#pragma once
// The size a PNG file says it has, read from its signature and header chunk without
// decoding anything: saved images of a fixed size are checked before the decoder
// spends memory on whatever size a damaged or foreign file claims.
#include <cstdint>
#include <optional>
#include <span>

namespace engine::render {

struct PngSize {
    int width = 0;
    int height = 0;
};

// Nullopt when the bytes do not start with the PNG signature and a well-formed IHDR
// chunk, or when the header gives a size of zero or beyond 2^31 - 1.
std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> bytes);

}  // namespace engine::render

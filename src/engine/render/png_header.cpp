/*
 * Reads an image's width and height from the first 24 bytes of a PNG, without decoding any pixels
 * or checking the header's checksum.
 */
#include "engine/render/png_header.h"

#include <algorithm>
#include <array>

namespace engine::render {
namespace {

constexpr std::array<std::uint8_t, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 8> HeaderChunk{0, 0, 0, 13, 'I', 'H', 'D', 'R'};

// Widened before shifting, since a byte promoted to int could overflow at << 24. Bytes 0, 0, 1, 0
// give 256.
std::uint32_t BigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

}  // namespace

std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> bytes) {
    // Signature, then the header chunk's length (always 13) and type, then the size.
    if (bytes.size() < Signature.size() + HeaderChunk.size() + 8) return std::nullopt;
    if (!std::equal(Signature.begin(), Signature.end(), bytes.begin())) return std::nullopt;
    const std::uint8_t* chunk = bytes.data() + Signature.size();
    if (!std::equal(HeaderChunk.begin(), HeaderChunk.end(), chunk)) return std::nullopt;
    const std::uint32_t width = BigEndian(chunk + 8), height = BigEndian(chunk + 12);
    // Zero is not a valid PNG dimension, and the upper limit keeps the casts to int from going
    // negative.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return std::nullopt;
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace engine::render

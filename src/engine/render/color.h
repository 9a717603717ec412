#pragma once
// Colours as the renderer stores them (8 bits per channel, the layout of texture
// pixels and vertex colours) and as the game computes with them (floats 0..1).
#include <cstdint>
#include <glm/vec4.hpp>

namespace engine::render {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Color32&) const = default;
};

// Float to 8 bits: clamp to [0, 1], scale by 255, nearest integer with halves to even,
// so a colour written and read back through a texture keeps its value.
std::uint8_t ToByte(float channel);
Color32 ToColor32(const glm::vec4& color);
// 8 bits to float: c / 255.
glm::vec4 ToColor(Color32 color);

}  // namespace engine::render

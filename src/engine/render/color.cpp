/*
 * Converts colours between floats and bytes; clamping comes before scaling, so the byte cast stays
 * within 0..255.
 */
#include "engine/render/color.h"

#include <algorithm>

#include "engine/base/numbers.h"

namespace engine::render {

std::uint8_t ToByte(float channel) {
    // NaN compares false both ways and lands on 0.
    const float clamped = channel > 0.0f ? std::min(channel, 1.0f) : 0.0f;
    // 0.5 scales to 127.5 and is stored as 128.
    return static_cast<std::uint8_t>(engine::RoundToInt(clamped * 255.0f));
}

Color32 ToColor32(const glm::vec4& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

glm::vec4 ToColor(Color32 color) { return glm::vec4(color.r, color.g, color.b, color.a) / 255.0f; }

}  // namespace engine::render

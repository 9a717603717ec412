/*
 * Samples effect keys at a life fraction: curves search for the enclosing pair, gradients compute
 * it.
 */
#include "engine/render/components/lifetime_curve.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine {

float EvaluateCurve(std::span<const glm::vec2> keys, float t, float fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const glm::vec2 a = keys[i - 1];
        const glm::vec2 b = keys[i];
        if (t > b.x) continue;
        const float span = b.x - a.x;
        // Keys (0, 1) and (1, 0) at t = 0.25 give 1 - 0.25 = 0.75.
        return span > 0.0f ? a.y + (b.y - a.y) * ((t - a.x) / span) : b.y;
    }
    return keys.back().y;
}

glm::vec4 EvaluateGradient(std::span<const glm::vec4> keys, float t) {
    if (keys.empty()) return glm::vec4(1.0f);
    if (keys.size() == 1) return keys.front();
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
    // The cap keeps i + 1 valid at t = 1: three keys give scaled 2, i 1 and a blend of 1.
    const auto i = std::min(static_cast<std::size_t>(scaled), keys.size() - 2);
    return glm::mix(keys[i], keys[i + 1], scaled - static_cast<float>(i));
}

}  // namespace engine

/*
 * Computes tween values without keeping any state: packed values are blended as plain vectors or
 * as quaternions, and punches and shakes get a multiplier from a time fraction. PunchWave and
 * ShakeOffset both take their number of swings or offsets from Segments and fade by 1 - t.
 */
#include "engine/tween/tween_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::detail {

namespace {

// How many swings (punch) or random offsets (shake) fit in the tween; at least two
// so a very short punch still goes out and back.
int Segments(float duration, int vibrato) {
    const float wanted = static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f);
    // The cap comes before the cast because converting a float too large for int is undefined. A
    // vibrato of 10 over 0.25 seconds wants 2.5 and gets 2.
    return std::max(2, static_cast<int>(std::min(wanted, 1.0e6f)));
}

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A reproducible random offset per segment boundary; the first and last are 0 so
// the shake leaves from and comes home to the start value.
glm::vec4 BoundaryOffset(std::uint64_t seed, int boundary, int segments) {
    if (boundary <= 0 || boundary >= segments) return glm::vec4(0.0f);
    glm::vec4 out;
    std::uint64_t h = SplitMix(seed ^ SplitMix(static_cast<std::uint64_t>(boundary)));
    for (int c = 0; c < 4; ++c) {
        h = SplitMix(h);
        // The top 24 bits fit a float exactly, so unit lies in [0, 1) and the component in [-1,
        // 1).
        const float unit = static_cast<float>(h >> 40) / static_cast<float>(1ull << 24);
        out[c] = unit * 2.0f - 1.0f;
    }
    return out;
}

}  // namespace

glm::vec4 PackRotation(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

// glm's constructor takes w first, unlike the packed order.
glm::quat UnpackRotation(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

glm::vec4 BlendValue(const glm::vec4& start, const glm::vec4& end, float e) {
    if (e == 0.0f) return start;
    if (e == 1.0f) return end;
    return start + (end - start) * e;
}

glm::vec4 BlendRotation(const glm::vec4& start, const glm::vec4& end, float e) {
    if (e == 0.0f) return start;
    if (e == 1.0f) return end;
    return PackRotation(glm::slerp(UnpackRotation(start), UnpackRotation(end), e));
}

glm::vec4 ComposeRotation(const glm::vec4& start, const glm::vec4& relative) {
    return PackRotation(glm::normalize(UnpackRotation(start) * UnpackRotation(relative)));
}

float PunchWave(float t, float duration, int vibrato, float elasticity) {
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    const int swings = Segments(duration, vibrato);
    float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(swings) * t);
    // Only the negative half-swings are scaled, so an elasticity of 0 leaves just the outward
    // ones. With 4 swings at t = 0.125 the sine is 1 and the result 0.875.
    if (wave < 0.0f) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    return wave * (1.0f - t);
}

glm::vec4 ShakeOffset(float t, float duration, int vibrato, std::uint64_t seed) {
    if (!(t > 0.0f) || t >= 1.0f) return glm::vec4(0.0f);
    const int segments = Segments(duration, vibrato);
    const float s = t * static_cast<float>(segments);
    // Rounding can bring s up to segments when t is just below 1; the limit keeps the blend inside
    // the last segment.
    const int k = std::min(static_cast<int>(s), segments - 1);
    const float frac = s - static_cast<float>(k);
    const glm::vec4 a = BoundaryOffset(seed, k, segments);
    const glm::vec4 b = BoundaryOffset(seed, k + 1, segments);
    return (a + (b - a) * frac) * (1.0f - t);
}

}  // namespace engine::detail

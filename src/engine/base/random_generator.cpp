#include "engine/base/random_generator.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/vector_double3.hpp>
#include <glm/vec3.hpp>

namespace engine {
namespace {

std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// SplitMix64 spreads any seed (0, 1, 2...) over the whole state, so nearby seeds
// give unrelated sequences.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr float TwoToMinus24 = 1.0f / 16777216.0f;

}  // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed) { Reseed(seed); }

void RandomGenerator::Reseed(std::uint64_t seed) {
    std::uint64_t mix = seed;
    const std::uint64_t a = SplitMix64(mix);
    const std::uint64_t b = SplitMix64(mix);
    _state = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
              static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    // The all-zero state would only ever produce zeros.
    if (_state == std::array<std::uint32_t, 4>{}) _state[0] = 1;
}

std::uint32_t RandomGenerator::NextUInt() {
    const std::uint32_t result = RotateLeft(_state[1] * 5u, 7) * 9u;
    const std::uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 11);
    return result;
}

float RandomGenerator::Value() { return static_cast<float>(NextUInt() >> 8) * TwoToMinus24; }

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Lemire's multiply-and-reject: the high word of x * span is uniform in [0, span)
    // once the few low words that would bias it are thrown away.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(product >> 32));
}

float RandomGenerator::Range(float min, float maxInclusive) {
    // 24 bits over [0, 1] with both ends reachable; double keeps wide ranges finite.
    const double t = static_cast<double>(NextUInt() >> 8) / 16777215.0;
    const double span = static_cast<double>(maxInclusive) - static_cast<double>(min);
    // An explicit fused multiply-add: compilers that would fuse `min + span * t` on
    // their own (some targets do by default) and those that would not now agree.
    const double value = std::fma(span, t, static_cast<double>(min));
    const float lo = std::min(min, maxInclusive);
    const float hi = std::max(min, maxInclusive);
    return std::clamp(static_cast<float>(value), lo, hi);
}

// Coordinates are multiples of 2^-23, so their squares and sums are exact in double:
// the accept test cannot differ between compilers, and neither can the sequence.
glm::vec2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        const double x = Value() * 2.0f - 1.0f;
        const double y = Value() * 2.0f - 1.0f;
        if (x * x + y * y < 1.0) return {static_cast<float>(x), static_cast<float>(y)};
    }
}

glm::vec3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        const double x = Value() * 2.0f - 1.0f;
        const double y = Value() * 2.0f - 1.0f;
        const double z = Value() * 2.0f - 1.0f;
        if (x * x + y * y + z * z < 1.0)
            return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
}

glm::vec3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        const glm::dvec3 p(InsideUnitSphere());
        const double lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
        // Points near the centre have too little precision left to give a fair direction.
        if (lengthSquared < 1e-4) continue;
        const double length = std::sqrt(lengthSquared);
        return {static_cast<float>(p.x / length), static_cast<float>(p.y / length),
                static_cast<float>(p.z / length)};
    }
}

}  // namespace engine

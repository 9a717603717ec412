#pragma once
// A small, fast, seeded random generator (xoshiro128**) whose sequence is the same
// on every compiler and platform: only integer arithmetic and IEEE float steps, no
// std:: distributions (those differ between standard libraries). Bots, tracks and
// effects that must replay the same way from a seed own one of these.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class RandomGenerator {
  public:
    explicit RandomGenerator(std::uint64_t seed);

    // Restarts the sequence as if newly constructed with `seed`.
    void Reseed(std::uint64_t seed);

    // Next 32 uniformly distributed bits.
    std::uint32_t NextUInt();
    // Uniform in [0, 1).
    float Value();
    // Uniform integer in [min, maxExclusive), without modulo bias. Returns min when the
    // range is empty (maxExclusive <= min).
    int Range(int min, int maxExclusive);
    // Uniform float in [min, maxInclusive]; the bounds may come in either order.
    float Range(float min, float maxInclusive);
    // Uniform in the unit disc / ball (length below 1).
    glm::vec2 InsideUnitCircle();
    glm::vec3 InsideUnitSphere();
    // Uniform direction: a vector of length 1.
    glm::vec3 OnUnitSphere();

  private:
    std::array<std::uint32_t, 4> _state{};
};

}  // namespace engine

#pragma once
// The one shared random sequence of the game (like a global Random in other
// engines). The program seeds it from the command line so whole runs replay; code
// that needs its own reproducible sequence owns a RandomGenerator instead, which
// leaves this one alone. Main thread only.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/base/random_generator.h"

namespace engine {

class Random {
  public:
    // Restarts the shared sequence. Until called, the sequence starts from DefaultSeed.
    static void InitState(std::uint64_t seed);

    static std::uint32_t NextUInt();
    static float Value();
    static int Range(int min, int maxExclusive);
    static float Range(float min, float maxInclusive);
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();

    // The shared generator itself, for code written against RandomGenerator.
    static RandomGenerator& Shared();

    static constexpr std::uint64_t DefaultSeed = 0x5EED;
};

}  // namespace engine

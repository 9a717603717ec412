/*
 * Forwards static calls to one generator, so an extra draw anywhere shifts the results of later
 * draws everywhere else.
 */
#include "engine/base/random.h"

namespace engine {

RandomGenerator& Random::Shared() {
    // Built on the first call; InitState reseeds this same object, so references from Shared stay
    // valid.
    static RandomGenerator generator(DefaultSeed);
    return generator;
}

void Random::InitState(std::uint64_t seed) { Shared().Reseed(seed); }
std::uint32_t Random::NextUInt() { return Shared().NextUInt(); }
float Random::Value() { return Shared().Value(); }
int Random::Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
float Random::Range(float min, float maxInclusive) { return Shared().Range(min, maxInclusive); }
glm::vec2 Random::InsideUnitCircle() { return Shared().InsideUnitCircle(); }
glm::vec3 Random::InsideUnitSphere() { return Shared().InsideUnitSphere(); }
glm::vec3 Random::OnUnitSphere() { return Shared().OnUnitSphere(); }

}  // namespace engine

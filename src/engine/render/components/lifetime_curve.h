#pragma once
// The small curves effects use over a particle's or trail point's life (t from 0 at
// birth to 1 at death). Both read straight from reflected lists, so a prefab writes
// them as plain arrays.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>

namespace engine {

// Keys are (t, value) in rising t; linear in between, flat beyond the ends. No keys
// reads `fallback`.
float EvaluateCurve(std::span<const glm::vec2> keys, float t, float fallback = 1.0f);

// Colours spread evenly over the life: one key is a constant, two a blend from the
// first to the second, and so on. No keys reads opaque white.
glm::vec4 EvaluateGradient(std::span<const glm::vec4> keys, float t);

}  // namespace engine

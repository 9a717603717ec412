#pragma once
// A designer-drawn curve of one float over time, stored as (time, value) keys sorted by
// time and read with straight lines between them. Before the first key it holds the
// first value, after the last the last one; a curve without keys reads 0.
#include <vector>

#include "engine/base/maths.h"

class FloatCurve {
  public:
    FloatCurve() = delete;

    static float Evaluate(const std::vector<glm::vec2>& keys, float time);
};

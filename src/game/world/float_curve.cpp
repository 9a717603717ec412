#include "game/world/float_curve.h"

#include <algorithm>

float FloatCurve::Evaluate(const std::vector<glm::vec2>& keys, float time) {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().x) return keys.front().y;
    if (time >= keys.back().x) return keys.back().y;
    // The first key later than `time`; the one before it is at or before `time`.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const glm::vec2& key) { return t < key.x; });
    const glm::vec2& b = *next;
    const glm::vec2& a = *(next - 1);
    const float span = b.x - a.x;
    if (span <= 0.0f) return b.y;
    return a.y + (b.y - a.y) * ((time - a.x) / span);
}

/*
 * Picks positions inside a waypoint's band across the track and chooses the successor to follow.
 * Only world x varies or is compared; height and z come from the waypoint itself.
 */
#include "game/car/point.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"

namespace Navigation {

SM_DEFINE_COMPONENT(Point) {
    f("_maxOffset", &Point::_maxOffset);
    f("_isCheckPoint", &Point::_isCheckPoint);
    f("_nextPoints", &Point::_nextPoints);
}

glm::vec3 Point::GetRandomPosition(const glm::vec3& position) const {
    const glm::vec3 origin = transform().position();
    const float r = engine::Random::Range(-2.0f, 2.0f) + (position.x - origin.x);
    // In a band of 3, a position 2.5 along x from the point with a draw of 1.2 gives 3.7, which is
    // held at 3.
    return origin + glm::vec3(std::clamp(r, -_maxOffset, _maxOffset), 0.0f, 0.0f);
}

glm::vec3 Point::GetRandomPosition() const {
    return transform().position() +
           glm::vec3(_maxOffset * engine::Random::Range(-1.0f, 1.0f), 0.0f, 0.0f);
}

Point* Point::GetClosestNextPoint(const glm::vec3& position) const {
    Point* best = nullptr;
    float bestDistance = 0.0f;
    for (const Ref<Point>& next : _nextPoints) {
        Point* p = next.Get();
        if (!p) continue;
        const float distance = std::fabs(p->transform().position().x - position.x);
        // The strict comparison keeps the earlier successor on a tie.
        if (!best || distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace Navigation

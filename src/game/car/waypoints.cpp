/*
 * Gathers the points under its object on waking and answers lookups by scanning that list in
 * order. The list is a snapshot: points added later stay unknown until CollectPoints runs again.
 */
#include "game/car/waypoints.h"

#include "engine/base/maths.h"

namespace Navigation {

SM_DEFINE_COMPONENT(Waypoints) {}

void Waypoints::Awake() {
    _instance = this;
    CollectPoints();
}

void Waypoints::CollectPoints() {
    _points.clear();
    for (Point* p : gameObject().GetComponentsInChildren<Point>()) _points.emplace_back(p);
}

Point* Waypoints::GetStartPoint() const {
    return _points.empty() ? nullptr : _points.front().Get();
}

Point* Waypoints::FindClosestCheckpoint(const glm::vec3& position) const {
    Point* best = nullptr;
    float bestDistance = 0.0f;
    for (const Ref<Point>& ref : _points) {
        // The list isn't pruned, so a point destroyed since the last collection leaves an empty
        // reference here.
        Point* p = ref.Get();
        if (!p || !p->IsCheckPoint()) continue;
        const glm::vec3 at = p->transform().position();
        if (at.z > position.z) continue;
        const float distance = glm::distance(at, position);
        if (!best || distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    return best ? best : GetStartPoint();
}

}  // namespace Navigation

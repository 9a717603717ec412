#pragma once
// A level's waypoint graph: every Point below this object, in depth-first child order,
// the first being where bots start. Finds where a car that left the track goes back.
#include <vector>

#include "engine/base/maths.h"
#include "game/car/point.h"
#include "game/core/engine_names.h"

namespace Navigation {

class Waypoints : public Component {
    SM_COMPONENT(Waypoints, Component)
  public:
    static Waypoints* Instance() { return _instance.Get(); }

    void Awake() override;

    // Null when the graph has no points.
    Point* GetStartPoint() const;
    // The nearest checkpoint at or behind `position` (z not greater), the earlier one on
    // a tie; the first point when none qualifies; null when the graph is empty.
    Point* FindClosestCheckpoint(const glm::vec3& position) const;
    const std::vector<Ref<Point>>& Points() const { return _points; }

    // Collects the points again (after a graph was built in code).
    void CollectPoints();

  private:
    static inline Ref<Waypoints> _instance;
    std::vector<Ref<Point>> _points;
};

}  // namespace Navigation

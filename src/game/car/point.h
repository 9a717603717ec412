#pragma once
// One waypoint of a level's track: a point on the centre line with a band across the
// track (world X) in which bots aim and reset cars are placed, its successors, and
// whether a car may be put back onto the track here.
#include <vector>

#include "engine/base/maths.h"
#include "game/core/engine_names.h"

namespace Navigation {

class Point : public Component {
    SM_COMPONENT(Point, Component)
  public:
    const std::vector<Ref<Point>>& NextPoints() const { return _nextPoints; }
    bool IsCheckPoint() const { return _isCheckPoint; }
    float MaxOffset() const { return _maxOffset; }

    // A target across the track near `position`: this point shifted along world X by
    // the position's own offset from it plus up to 2 units either way, kept inside the
    // band. Only the position's x counts.
    glm::vec3 GetRandomPosition(const glm::vec3& position) const;
    // Anywhere in the band, uniformly.
    glm::vec3 GetRandomPosition() const;
    // Null at the end of the graph; the only successor; otherwise the successor nearest
    // to `position` across the track (x only), the earlier one on a tie.
    Point* GetClosestNextPoint(const glm::vec3& position) const;

    // Level content is made in data; these serve tools and tests that build graphs in code.
    void SetMaxOffset(float offset) { _maxOffset = offset; }
    void SetIsCheckPoint(bool isCheckPoint) { _isCheckPoint = isCheckPoint; }
    void SetNextPoints(std::vector<Ref<Point>> next) { _nextPoints = std::move(next); }

  private:
    float _maxOffset = 3.0f;
    bool _isCheckPoint = true;
    std::vector<Ref<Point>> _nextPoints;
};

}  // namespace Navigation

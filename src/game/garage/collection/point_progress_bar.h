#pragma once
// A row of pips that shows a level: the first n pips lit, the rest dim. The pips are
// the images among the bar's children, in hierarchy order; the dim look is the first
// pip's own sprite.
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/core/engine_names.h"

class PointProgressBar : public Component {
    SM_COMPONENT(PointProgressBar, Component)
  public:
    void Awake() override;

    void UpdateProgress(int activePoints);
    // The pips that are lit now.
    int LitPoints() const;
    int PointCount() const { return static_cast<int>(_points.size()); }

  private:
    void CollectPoints();

    std::string _activeSprite;
    std::vector<Ref<engine::Image>> _points;
    std::string _inactiveSprite;
    bool _collected = false;
};

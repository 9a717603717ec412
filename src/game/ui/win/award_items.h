#pragma once
// The pictures of the bonus bar's segments, one per multiplier, left to right. Sits
// beside the AwardBar; the bonus button grows the one the arrow stopped on.
#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/core/engine_names.h"

class AwardItems : public Component {
    SM_COMPONENT(AwardItems, Component)
  public:
    const std::vector<Ref<engine::RectTransform>>& Items() const { return _items; }
    // The picture of segment `index`; null when there is none.
    engine::RectTransform* Item(int index) const;

  private:
    std::vector<Ref<engine::RectTransform>> _items;
};

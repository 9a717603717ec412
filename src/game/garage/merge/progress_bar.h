#pragma once
// The garage's shop bar: which level the shop sells next (counted from 1) and how far
// the purchases have gone toward the one after.
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/engine_names.h"

namespace CarsMerge {

class ProgressBar : public Component {
    SM_COMPONENT(ProgressBar, Component)
  public:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

    // "关卡 " and the level of the next car sold, counted from 1.
    static std::string LevelLabel(float fillValue);

  private:
    Ref<engine::RectTransform> _fillLine;
    Ref<engine::Text> _levelText;
};

}  // namespace CarsMerge

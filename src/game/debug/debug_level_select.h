#pragma once
// A drop-down that jumps straight to any level scene of the build (not through the
// level order). The choice shown at start is the level on screen, and loads nothing.
#include "engine/ui/dropdown.h"
#include "game/core/engine_names.h"

class DebugLevelSelect : public Component {
    SM_COMPONENT(DebugLevelSelect, Component)
  public:
    void Start() override;
    void OnDestroy() override;

    static std::string OptionLabel(int buildIndex);

  private:
    void OnChange(int option);

    Ref<engine::Dropdown> _dropdown;
    int _startScene = 1;
};

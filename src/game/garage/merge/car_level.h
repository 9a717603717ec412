#pragma once
// The number floating over a car on the merge board: its merge level counted from 1.
#include "engine/render/components/text_mesh.h"
#include "game/core/engine_names.h"

namespace CarsMerge {

class CarLevel : public Component {
    SM_COMPONENT(CarLevel, Component)
  public:
    void UpdateLevel(long long level);
    const std::string& Text() const;

  private:
    Ref<engine::TextMesh> _levelText;
};

}  // namespace CarsMerge

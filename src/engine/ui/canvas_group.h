#pragma once
// Fades, locks or lets touches through a whole branch of the UI at once. Groups nest:
// alphas multiply, and a branch is interactable (or blocks touches) only when every
// group above it says so, up to a group that ignores its parents.
#include "engine/core/component.h"

namespace engine {

// The combined say of the groups above an element.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup : public Component {
    SM_COMPONENT(CanvasGroup, Component)
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // This group applied on top of what the groups above it said.
    GroupState Apply(const GroupState& above) const;
    // What the enabled groups on the object and above it say together.
    static GroupState StateAt(const GameObject& object);
};

}  // namespace engine

#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {

SM_DEFINE_COMPONENT(CanvasGroup) {
    f("alpha", &CanvasGroup::alpha);
    f("interactable", &CanvasGroup::interactable);
    f("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    f("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

GroupState CanvasGroup::Apply(const GroupState& above) const {
    const GroupState base = ignoreParentGroups ? GroupState{} : above;
    return {base.alpha * alpha, base.interactable && interactable,
            base.blocksRaycasts && blocksRaycasts};
}

GroupState CanvasGroup::StateAt(const GameObject& object) {
    // Walk up, then apply from the top down; stop at a group that ignores its parents.
    GroupState s;
    float alpha = 1.0f;
    // Only groups on active objects count, as in the layout pass.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            const CanvasGroup* g = ComponentAs<CanvasGroup>(c.get());
            if (!g || !g->enabled()) continue;
            alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    s.alpha = alpha;
    return s;
}

}  // namespace engine

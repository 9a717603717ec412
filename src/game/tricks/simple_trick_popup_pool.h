#pragma once
// The trick panel's stock of pop-up copies. A pop-up that has faded out is switched off
// and waits here for the next one-off trick, so a race full of springboards and wrecks
// stops making and destroying label objects once it has warmed up. The copies' tweens
// all target the copy's object; the stock kills them when it goes, so none outlives it.
#include <vector>

#include "engine/ui/canvas_group.h"
#include "game/core/engine_names.h"

class SimpleTrickPopupPool {
  public:
    SimpleTrickPopupPool() = default;
    SimpleTrickPopupPool(const SimpleTrickPopupPool&) = delete;
    SimpleTrickPopupPool& operator=(const SimpleTrickPopupPool&) = delete;
    ~SimpleTrickPopupPool() { Clear(); }

    // A switched-on copy of `templateGroup` under `panel`, laid out like the template:
    // a waiting one when there is one, else a new copy.
    GameObject* Take(const engine::CanvasGroup& templateGroup, Transform& panel);
    // Makes `count` switched-off copies ahead of the race, so its first tricks find them.
    void Prepare(const engine::CanvasGroup& templateGroup, Transform& panel, int count);
    // A pop-up that has played out: switched off and kept for the next.
    void Give(GameObject& copy);
    // Stops every copy's tweens and forgets the copies (the panel is going).
    void Clear();

    int WaitingCount() const { return static_cast<int>(_waiting.size()); }

  private:
    // Every copy made, as the target its tweens carry: only compared, never followed,
    // since the copies may be half torn down when the panel goes.
    std::vector<const GameObject*> _made;
    std::vector<Ref<GameObject>> _waiting;
};

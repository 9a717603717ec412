#include "game/tricks/simple_trick_popup_pool.h"

#include "engine/core/engine.h"
#include "engine/core/instantiate.h"

GameObject* SimpleTrickPopupPool::Take(const engine::CanvasGroup& templateGroup, Transform& panel) {
    while (!_waiting.empty()) {
        Ref<GameObject> copy = _waiting.back();
        _waiting.pop_back();
        if (!copy) continue;  // went with something else meanwhile
        // Back to the template's look: the pop-up tweens moved, scaled and faded it.
        const Transform& from = templateGroup.transform();
        copy->transform().SetLocalPosition(from.localPosition());
        copy->transform().SetLocalScale(from.localScale());
        copy->transform().SetLocalRotation(from.localRotation());
        // On top of the pop-ups still playing, as a new copy would be.
        copy->transform().SetSiblingIndex(static_cast<int>(panel.children().size()) - 1);
        copy->SetActive(true);
        return copy.Get();
    }
    GameObject* copy = engine::Instantiate(templateGroup.gameObject(), &panel);
    copy->SetActive(true);
    _made.push_back(copy);
    return copy;
}

void SimpleTrickPopupPool::Prepare(const engine::CanvasGroup& templateGroup, Transform& panel,
                                   int count) {
    for (int i = static_cast<int>(_made.size()); i < count; ++i) {
        GameObject* copy = engine::Instantiate(templateGroup.gameObject(), &panel);
        // Woken once now, so its first showing mid-race sets nothing up.
        copy->SetActive(true);
        copy->SetActive(false);
        _made.push_back(copy);
        _waiting.emplace_back(copy);
    }
}

void SimpleTrickPopupPool::Give(GameObject& copy) {
    engine::Engine::Current().tweens().KillByTarget(&copy);
    copy.SetActive(false);
    _waiting.emplace_back(&copy);
}

void SimpleTrickPopupPool::Clear() {
    if (engine::Engine* e = engine::Engine::TryCurrent())
        for (const GameObject* copy : _made) e->tweens().KillByTarget(copy);
    _made.clear();
    _waiting.clear();
}

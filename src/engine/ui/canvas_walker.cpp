/*
 * Walks each active canvas depth first, passing rects and group state down by value while painter,
 * canvas and scale sit in members that Run sets. Parents are handled before their children, so the
 * hit and shortcut lists come out bottom first. Run clears both lists, so they describe only the
 * latest pass.
 */
#include "engine/ui/canvas_walker.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/ui_painter.h"

namespace engine {

CanvasWalker::CanvasWalker() {
    _hits.reserve(256);
    _shortcuts.reserve(16);
}

void CanvasWalker::Run(std::span<Canvas* const> canvases, glm::vec2 screen, UiPainter* painter) {
    _painter = painter;
    _hits.clear();
    _shortcuts.clear();
    _drawn = 0;
    for (Canvas* c : canvases) {
        if (!c->isActiveAndEnabled()) continue;
        c->Refresh(screen);
        _canvas = c;
        _scale = c->scale();
        Walk(c->rectTransform(), LocalRect{}, GroupState{});
    }
    _painter = nullptr;
}

void CanvasWalker::Walk(RectTransform& rt, const LocalRect& parentRect, GroupState groups) {
    GameObject& o = rt.gameObject();
    // The object's own flag is enough here: an inactive ancestor has already ended the walk.
    if (!o.activeSelf()) return;
    const LocalRect rect = rt.ResolveUnder(parentRect);
    const auto& components = o.components();
    HorizontalLayoutGroup* layout = nullptr;
    // Groups first (they govern this object's own graphics), then controls (their state
    // colours the graphics), then the graphics in component order.
    for (const auto& c : components) {
        if (!c->enabled()) continue;
        // Changes only this call's copy, so siblings are unaffected; alpha 0.5 under 0.5 gives
        // 0.25.
        if (auto* g = ComponentAs<CanvasGroup>(c.get()))
            groups = g->Apply(groups);
        else if (auto* l = ComponentAs<HorizontalLayoutGroup>(c.get()))
            layout = l;
    }
    for (const auto& c : components) {
        auto* s = c->enabled() ? ComponentAs<Selectable>(c.get()) : nullptr;
        if (!s) continue;
        s->RefreshState(groups.interactable);
        auto* b = ComponentAs<Button>(s);
        if (b && b->shortcut != ButtonShortcut::None && groups.interactable &&
            groups.blocksRaycasts)
            _shortcuts.push_back(b);
    }
    for (const auto& c : components) {
        auto* g = c->enabled() ? ComponentAs<Graphic>(c.get()) : nullptr;
        if (!g) continue;
        // Alpha 0 skips only the drawing; the graphic can still enter the hit list below.
        if (_painter && groups.alpha > 0.0f) {
            _painter->SetElement(o.transform().localToWorldMatrix(), groups.alpha, _scale);
            g->Draw(*_painter, rect);
            ++_drawn;
        }
        if (g->raycastTarget && groups.blocksRaycasts) _hits.push_back({g, &rt, _canvas});
    }
    // Must precede the loop below, which resolves the children's rects in this same pass.
    if (layout) layout->Arrange(rect, _scale);
    // A child without a RectTransform is skipped with everything below it.
    for (Transform* t : o.transform().children())
        if (auto* child = t->gameObject().GetComponent<RectTransform>()) Walk(*child, rect, groups);
}

}  // namespace engine

/*
 * Lays out a row in two passes over the same children: the first sums their widths, the second
 * gives each a slot and hands its rectangle to DriveLayout. Only the size of the given rectangle
 * matters, since positions are measured from its upper-left corner. Nothing is kept between calls.
 */
#include "engine/ui/horizontal_layout_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

SM_DEFINE_COMPONENT(HorizontalLayoutGroup) {
    f("padding", &HorizontalLayoutGroup::padding);
    f("spacing", &HorizontalLayoutGroup::spacing);
    f("childAlignment", &HorizontalLayoutGroup::childAlignment);
    f("controlChildWidth", &HorizontalLayoutGroup::controlChildWidth);
    f("controlChildHeight", &HorizontalLayoutGroup::controlChildHeight);
    f("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth);
    f("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight);
}

void HorizontalLayoutGroup::Awake() { RectTransform::Of(gameObject()); }

namespace {
// A child's preferred size: the largest preference of its graphics, else its size now.
glm::vec2 Preferred(RectTransform& child, glm::vec2 current, float canvasScale) {
    // Starting below zero leaves an axis without any stated preference negative, so it falls back
    // to the current size; a preference of 0 counts.
    glm::vec2 p(-1.0f);
    for (const auto& c : child.gameObject().components())
        if (auto* g = ComponentAs<Graphic>(c.get()); g && g->enabled())
            p = glm::max(p, g->PreferredSize(canvasScale));
    return {p.x >= 0 ? p.x : current.x, p.y >= 0 ? p.y : current.y};
}
}  // namespace

void HorizontalLayoutGroup::Arrange(const LocalRect& rect, float canvasScale) {
    // Children are few; a fixed pass over them twice keeps this allocation-free.
    const glm::vec2 inner{rect.size.x - padding.x - padding.y, rect.size.y - padding.z - padding.w};
    const auto& children = transform().children();
    int count = 0;
    float total = 0.0f;
    const auto childSize = [&](RectTransform& r) {
        const glm::vec2 current = (r.anchorMax() - r.anchorMin()) * rect.size + r.sizeDelta();
        const glm::vec2 pref = Preferred(r, current, canvasScale);
        // Height expansion acts only on a controlled height. Width expansion is added later, once
        // the spare width is known.
        return glm::vec2(
            controlChildWidth ? pref.x : current.x,
            controlChildHeight ? (childForceExpandHeight ? inner.y : pref.y) : current.y);
    };
    const auto laidOut = [](Transform* t) -> RectTransform* {
        if (!t->gameObject().activeSelf()) return nullptr;
        return t->gameObject().GetComponent<RectTransform>();
    };
    for (Transform* t : children)
        if (RectTransform* r = laidOut(t)) {
            total += childSize(*r).x;
            ++count;
        }
    // Also keeps the division by count below from dividing by zero.
    if (count == 0) return;
    total += spacing * static_cast<float>(count - 1);
    // With inner width 300, two children of 100 and spacing 20, total is 220 and spare 80, so each
    // slot is 140 wide. A row that is too wide has negative spare and is never shrunk.
    const float spare = inner.x - total;
    const bool expand = childForceExpandWidth && spare > 0.0f;
    const float extra = expand ? spare / static_cast<float>(count) : 0.0f;
    const float alignX = AnchorX(childAlignment);
    const float fromTop = AnchorFromTop(childAlignment);
    float x = padding.x + (expand ? 0.0f : spare * alignX);
    for (Transform* t : children) {
        RectTransform* r = laidOut(t);
        if (!r) continue;
        glm::vec2 size = childSize(*r);
        float slot = size.x + extra;
        // A controlled child fills its slot; otherwise it keeps its width and is aligned inside
        // it.
        if (controlChildWidth) size.x = slot;
        const float left = x + (slot - size.x) * alignX;
        const float top = padding.z + (inner.y - size.y) * fromTop;
        // DriveLayout wants the pivot, with y up: a 100 by 40 child at left 20, top 10, pivot 0.5
        // goes to (70, -30).
        const glm::vec2 pivot = r->pivot();
        // Anchored at the parent's upper-left corner, as a row is read.
        r->DriveLayout({0, 1}, {0, 1},
                       {left + pivot.x * size.x, -(top + (1.0f - pivot.y) * size.y)}, size);
        x += slot + spacing;
    }
}

}  // namespace engine

/*
 * Slides the strip by setting its content's local x, with moves from MoveTo and OnDrag held inside
 * the ends by ClampPosition.
 */
#include "game/garage/collection/car_strip_scroll.h"

#include "engine/base/maths.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

SM_DEFINE_COMPONENT(CarStripScroll) {
    f("_content", &CarStripScroll::_content);
    f("_tapSlop", &CarStripScroll::_tapSlop);
}

float CarStripScroll::ClampPosition(float x, float windowWidth, float stripWidth) {
    if (stripWidth <= windowWidth) return 0.0f;
    // With a window of 1000 and a strip of 2500, x stays within -1500..0: -1600 gives -1500 and 40
    // gives 0.
    if (x < windowWidth - stripWidth) return windowWidth - stripWidth;
    if (x > 0.0f) return 0.0f;
    return x;
}

float CarStripScroll::Position() const {
    const engine::RectTransform* content = _content.Get();
    return content ? content->transform().localPosition().x : 0.0f;
}

void CarStripScroll::MoveTo(float x) {
    engine::RectTransform* content = _content.Get();
    auto* window = gameObject().GetComponent<engine::RectTransform>();
    if (!content || !window) return;
    const float clamped = ClampPosition(x, window->size().x, content->size().x);
    const glm::vec3 at = content->transform().localPosition();
    content->transform().SetLocalPosition({clamped, at.y, at.z});
}

void CarStripScroll::OnDrag(const engine::PointerEventData& e) {
    // Pointer deltas are divided by the canvas scale: at scale 2, a drag of 30 moves the strip 15
    // units.
    const float scale = e.canvasScale > 0.0f ? e.canvasScale : 1.0f;
    MoveTo(Position() + e.delta.x / scale);
}

bool CarStripScroll::ReleaseWasASlide() const {
    auto* window = gameObject().GetComponent<engine::RectTransform>();
    const float scale = window && window->canvas() ? window->canvas()->scale() : 1.0f;
    // Measures from press point to release point, not along the path; a slop of 24 at scale 2
    // allows 48.
    for (const engine::Pointer& p : engine::Input::Pointers())
        if (p.up && glm::length(p.position - p.pressPosition) > _tapSlop * scale) return true;
    return false;
}

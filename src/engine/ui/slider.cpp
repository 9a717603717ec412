/*
 * Keeps a number inside a range and shows it as a fraction from 0 to 1 on the anchors of the fill
 * and handle. A pointer position becomes such a fraction in FollowPointer, then passes through
 * SetNormalizedValue and SetValue, where it is clamped, shown and, if it changed, announced.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

SM_DEFINE_COMPONENT(Slider) {
    f("minValue", &Slider::minValue);
    f("maxValue", &Slider::maxValue);
    f("wholeNumbers", &Slider::wholeNumbers);
    f("value", &Slider::_value);
    f("fillRect", &Slider::fillRect);
    f("handleRect", &Slider::handleRect);
}

// Brings a value from the scene into range without raising onValueChanged.
void Slider::Awake() {
    Selectable::Awake();
    _value = Clamp(_value);
    ShowValue();
}

// The bounds are sorted because std::clamp needs them in order, which lets a slider run backwards.
// NaN and infinities become the lower bound.
float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Clamp(v);
    ShowValue();
}

void Slider::SetValue(float v) {
    const float before = _value;
    SetValueWithoutNotify(v);
    // Compares the stored results, so with wholeNumbers a drag from 2.1 to 2.4 stays at 2 and
    // raises nothing.
    if (_value != before) onValueChanged.Raise(_value);
}

// Equal bounds would divide by zero. A reversed range works: from 10 to 0, the value 7.5 gives
// -2.5 / -10 = 0.25. The clamp covers bounds changed after the value was set.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

// Runs on each refresh, so anchors are set only when they differ. Their y parts are kept.
void Slider::ShowValue() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get())
        if (fill->anchorMax().x != t || fill->anchorMin().x != 0.0f)
            fill->SetAnchors({0.0f, fill->anchorMin().y}, {t, fill->anchorMax().y});
    if (RectTransform* handle = handleRect.Get())
        if (handle->anchorMin().x != t || handle->anchorMax().x != t)
            handle->SetAnchors({t, handle->anchorMin().y}, {t, handle->anchorMax().y});
}

void Slider::RefreshState(bool groupsInteractable) {
    Selectable::RefreshState(groupsInteractable);
    ShowValue();  // a value set in a scene file or by a field write shows too
}

void Slider::FollowPointer(glm::vec2 screenPoint) {
    // The track is the area the fill (or the handle) moves in: its parent, or the slider.
    RectTransform* track = nullptr;
    if (RectTransform* f = fillRect.Get()) track = f->parentRect();
    if (!track)
        if (RectTransform* h = handleRect.Get()) track = h->parentRect();
    if (!track) track = &RectTransform::Of(gameObject());
    glm::vec2 local;
    if (!track->ScreenToLocal(screenPoint, local)) return;
    const LocalRect r = track->rect();
    if (r.size.x <= 0.0f) return;
    // On a track starting at -100 and 200 wide, local x 50 gives 150 / 200 = 0.75. A pointer
    // beyond either end holds the value at that end.
    SetNormalizedValue(std::clamp((local.x - r.min.x) / r.size.x, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The base call decides whether the press counts, so it has to come first.
    if (_pressed) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    // Asked again because the control may become unusable during the drag.
    if (_pressed && IsInteractable()) FollowPointer(e.position);
}

}  // namespace engine

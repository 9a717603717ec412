/*
 * Turns presses and drags into a colour and paints the square, strip and markers that show it.
 * Pointer input goes through Pick, which edits _hsv and derives _color from it; a colour set from
 * code goes the other way. Both are stored because RGB cannot hold the hue of a grey or the
 * saturation of black. Pick and Draw share Layout, so what is hit matches what is drawn.
 */
#include "engine/ui/color_picker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_painter.h"

namespace engine {

SM_DEFINE_COMPONENT(ColorPicker) {
    f("pickedColor", &ColorPicker::_color);
    f("hueStripWidth", &ColorPicker::hueStripWidth);
    f("gap", &ColorPicker::gap);
}

void ColorPicker::Awake() {
    Graphic::Awake();
    // The registered field fills _color alone, so the marker positions have to be derived from it
    // here.
    _hsv = RgbToHsv(glm::vec3(_color));
}

// The largest channel picks the sector, the other two the place within it. For (1, 0, 0.5), d is 1
// and h is -0.5, which becomes -0.083 after the division and 0.917 once wrapped. Greys get hue 0
// and black saturation 0, which avoids dividing by zero.
glm::vec3 ColorPicker::RgbToHsv(const glm::vec3& c) {
    const float hi = std::max({c.r, c.g, c.b});
    const float lo = std::min({c.r, c.g, c.b});
    const float d = hi - lo;
    float h = 0.0f;
    if (d > 0.0f) {
        if (hi == c.r)
            h = std::fmod((c.g - c.b) / d, 6.0f);
        else if (hi == c.g)
            h = (c.b - c.r) / d + 2.0f;
        else
            h = (c.r - c.g) / d + 4.0f;
        h /= 6.0f;
        if (h < 0.0f) h += 1.0f;
    }
    return {h, hi > 0.0f ? d / hi : 0.0f, hi};
}

// Hue wraps, so 1 gives red just as 0 does; saturation and value clamp. Hue 0.25 at full
// saturation and value gives h 1.5, c 1 and x 0.5, so case 1 returns (0.5, 1, 0).
glm::vec3 ColorPicker::HsvToRgb(const glm::vec3& hsv) {
    const float h = (hsv.x - std::floor(hsv.x)) * 6.0f;
    const float s = std::clamp(hsv.y, 0.0f, 1.0f), v = std::clamp(hsv.z, 0.0f, 1.0f);
    const float c = v * s;
    const float x = c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
    glm::vec3 rgb;
    // Rounding can bring h to exactly 6 for a tiny negative hue; the remainder sends that to case
    // 0.
    switch (static_cast<int>(h) % 6) {
        case 0:
            rgb = {c, x, 0};
            break;
        case 1:
            rgb = {x, c, 0};
            break;
        case 2:
            rgb = {0, c, x};
            break;
        case 3:
            rgb = {0, x, c};
            break;
        case 4:
            rgb = {x, 0, c};
            break;
        default:
            rgb = {c, 0, x};
            break;
    }
    return rgb + (v - c);
}

void ColorPicker::SetColorWithoutNotify(const glm::vec4& color) {
    _color = glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f));
    const glm::vec3 hsv = RgbToHsv(glm::vec3(_color));
    // A grey has no hue of its own: keep the strip where it was.
    _hsv = {hsv.y > 0.0f && hsv.z > 0.0f ? hsv.x : _hsv.x, hsv.z > 0.0f ? hsv.y : _hsv.y, hsv.z};
}

void ColorPicker::SetColor(const glm::vec4& color) {
    const glm::vec4 before = _color;
    SetColorWithoutNotify(color);
    if (_color != before) onColorChanged.Raise();
}

// The clamped shares leave the square at least 30% of the width. At width 500 the defaults give a
// strip of 70, a gap of 20 and a square of 410.
void ColorPicker::Layout(const LocalRect& r, LocalRect& square, LocalRect& strip) const {
    const float stripW = r.size.x * std::clamp(hueStripWidth, 0.0f, 0.5f);
    const float gapW = r.size.x * std::clamp(gap, 0.0f, 0.2f);
    square = {r.min, {r.size.x - stripW - gapW, r.size.y}};
    strip = {{r.max().x - stripW, r.min.y}, {stripW, r.size.y}};
}

void ColorPicker::Pick(glm::vec2 screenPoint, bool begin) {
    RectTransform& rt = rectTransform();
    glm::vec2 p;
    if (!rt.ScreenToLocal(screenPoint, p)) return;
    LocalRect square, strip;
    Layout(rt.rect(), square, strip);
    const auto inside = [](const LocalRect& r, glm::vec2 q) {
        return q.x >= r.min.x && q.y >= r.min.y && q.x <= r.max().x && q.y <= r.max().y;
    };
    // Only a press chooses the part. Drags keep it and clamp to its edges, so the pointer may
    // stray outside without losing its hold.
    if (begin)
        _dragging = inside(strip, p) ? Part::Strip : inside(square, p) ? Part::Square : Part::None;
    glm::vec3 hsv = _hsv;
    if (_dragging == Part::Square && square.size.x > 0 && square.size.y > 0) {
        hsv.y = std::clamp((p.x - square.min.x) / square.size.x, 0.0f, 1.0f);
        hsv.z = std::clamp((p.y - square.min.y) / square.size.y, 0.0f, 1.0f);
    } else if (_dragging == Part::Strip && strip.size.y > 0) {
        hsv.x = std::clamp((p.y - strip.min.y) / strip.size.y, 0.0f, 1.0f);
    } else {
        return;
    }
    // Tests hsv rather than the colour: on a grey, moving the hue raises the event although the
    // RGB stays the same.
    if (hsv == _hsv) return;
    _hsv = hsv;
    _color = glm::vec4(HsvToRgb(_hsv), _color.a);
    onColorChanged.Raise();
}

void ColorPicker::OnPointerDown(const PointerEventData& e) {
    if (!CanvasGroup::StateAt(gameObject()).interactable) return;
    Pick(e.position, true);
}

void ColorPicker::OnDrag(const PointerEventData& e) {
    if (_dragging == Part::None || !CanvasGroup::StateAt(gameObject()).interactable) return;
    Pick(e.position, false);
}

void ColorPicker::Draw(UiPainter& painter, const LocalRect& rect) {
    LocalRect square, strip;
    Layout(rect, square, strip);
    const glm::vec4 tint = DrawColor();
    const glm::vec4 white = tint;
    const glm::vec4 hue = glm::vec4(HsvToRgb({_hsv.x, 1.0f, 1.0f}), 1.0f) * tint;
    const glm::vec4 black{0, 0, 0, tint.a}, clear{0, 0, 0, 0};
    const std::array<glm::vec2, 4> noUv{};
    const glm::vec2 lo = square.min, hi = square.max();
    const std::array<glm::vec2, 4> sq{lo, glm::vec2{hi.x, lo.y}, hi, glm::vec2{lo.x, hi.y}};
    // White to the hue across, then black fading in toward the bottom: v * mix(1, hue, s).
    painter.Quad(sq, {white, hue, hue, white}, nullptr, noUv);
    painter.Quad(sq, {black, black, clear, clear}, nullptr, noUv);

    // The hue strip, red at the bottom round to red at the top.
    for (int i = 0; i < 6; ++i) {
        // Six bands suffice because between neighbouring sixths of the hue just one channel
        // changes, and linearly. The last band ends at hue 1, which wraps to red.
        const float y0 = strip.min.y + strip.size.y * static_cast<float>(i) / 6.0f;
        const float y1 = strip.min.y + strip.size.y * static_cast<float>(i + 1) / 6.0f;
        const glm::vec4 c0 = glm::vec4(HsvToRgb({static_cast<float>(i) / 6.0f, 1, 1}), 1) * tint;
        const glm::vec4 c1 =
            glm::vec4(HsvToRgb({static_cast<float>(i + 1) / 6.0f, 1, 1}), 1) * tint;
        painter.Quad({glm::vec2{strip.min.x, y0}, glm::vec2{strip.max().x, y0},
                      glm::vec2{strip.max().x, y1}, glm::vec2{strip.min.x, y1}},
                     {c0, c0, c1, c1}, nullptr, noUv);
    }

    // Markers: a ring of two squares at the picked point, a bar across the strip.
    const float m = std::max(std::min(rect.size.x, rect.size.y) * 0.03f, 4.0f);
    const glm::vec2 at{square.min.x + square.size.x * _hsv.y,
                       square.min.y + square.size.y * _hsv.z};
    // In a 400 by 300 rect m is 9: a white square 18 wide under one of 10.8 in the picked colour,
    // leaving a white border.
    painter.Rect({at - glm::vec2(m), glm::vec2(2 * m)}, glm::vec4(1, 1, 1, tint.a));
    painter.Rect({at - glm::vec2(m * 0.6f), glm::vec2(1.2f * m)},
                 glm::vec4(glm::vec3(_color), tint.a));
    const float hy = strip.min.y + strip.size.y * _hsv.x;
    painter.Rect({{strip.min.x - m * 0.3f, hy - m * 0.35f}, {strip.size.x + m * 0.6f, m * 0.7f}},
                 glm::vec4(1, 1, 1, tint.a));
}

}  // namespace engine

/*
 * Works out an element's rectangle from its anchors, pivot, offset and size, and keeps the
 * Transform's local position and anchoredPosition in agreement. ResolveUnder does the arithmetic
 * for one element; Resolve climbs to the root canvas, or to the topmost rectangle in the chain,
 * and settles parents before children. The property setters and screen queries resolve before they
 * read or change anything. _lastLocal and _synced tell a Transform that someone moved from one the
 * layout wrote.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

SM_DEFINE_COMPONENT(RectTransform) {
    f("anchorMin", &RectTransform::_anchorMin);
    f("anchorMax", &RectTransform::_anchorMax);
    f("pivot", &RectTransform::_pivot);
    f("anchoredPosition", &RectTransform::_anchoredPosition);
    f("sizeDelta", &RectTransform::_sizeDelta);
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    // What the Transform says now is what the file (or the template) said; a move
    // from here on, even before the first layout, is someone placing the element.
    if (_synced) return;
    const glm::vec3 local = transform().localPosition();
    _lastLocal = {local.x, local.y};
    _synced = true;
}

void RectTransform::OnAfterClone(const Component& source) {
    // The copy's Transform was copied too, so it is in step exactly as the source was;
    // a move of the copy right after cloning must not be undone by its first layout.
    const auto& s = static_cast<const RectTransform&>(source);
    _lastLocal = s._lastLocal;
    _synced = s._synced;
}

// Only the direct parent counts: a plain object in between ends the chain, and the element is then
// resolved under an empty rectangle at the origin.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    for (const RectTransform* r = this; r; r = r->parentRect())
        if (r->_rootCanvas) return r->_rootCanvas;
    // Not laid out by an enabled canvas yet: the nearest canvas component above.
    return gameObject().GetComponentInParent<Canvas>();
}

// ---------------------------------------------------------------- layout

LocalRect RectTransform::ResolveUnder(const LocalRect& parent) {
    // The point the offset is measured from, relative to the parent's pivot. With parent min -400
    // and size 800, anchors 0 and 1 and pivot 0.25, it is -400 + 800 * 0.25 = -200.
    const glm::vec2 anchorRef = parent.min + parent.size * glm::mix(_anchorMin, _anchorMax, _pivot);
    Transform& t = transform();
    const glm::vec3 local = t.localPosition();
    // Compared exactly, since _lastLocal holds the very value last written or accepted. If the
    // reference is 100 and the element is moved from 120 to 150, the offset goes from 20 to 50 and
    // the move survives. Before the first sync the Transform has no say and the offset wins.
    if (_synced && (local.x != _lastLocal.x || local.y != _lastLocal.y))
        _anchoredPosition = glm::vec2(local) - anchorRef;  // the Transform was moved
    const glm::vec2 want = anchorRef + _anchoredPosition;
    if (want.x != local.x || want.y != local.y) t.SetLocalPosition({want.x, want.y, local.z});
    _lastLocal = want;
    _synced = true;
    // Anchors 0 and 1 in a parent 800 wide with sizeDelta -40 give 760, and pivot 0.5 puts min at
    // -380. When both anchors meet in one point the span is 0 and sizeDelta is the size itself.
    const glm::vec2 size = (_anchorMax - _anchorMin) * parent.size + _sizeDelta;
    return {-_pivot * size, size};
}

LocalRect RectTransform::Resolve() {
    if (_rootCanvas) _rootCanvas->Refresh();
    // A root canvas is resolved without a parent, even if its object sits under another
    // RectTransform.
    RectTransform* p = _rootCanvas ? nullptr : parentRect();
    return ResolveUnder(p ? p->Resolve() : LocalRect{});
}

// Unlike the setters, this does not resolve first, so a pending Transform move is dropped instead
// of becoming a new offset. The Transform itself is written by the next ResolveUnder.
void RectTransform::DriveLayout(glm::vec2 anchorMin, glm::vec2 anchorMax,
                                glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _sizeDelta = sizeDelta;
    _anchoredPosition = anchoredPosition;
    const glm::vec3 local = transform().localPosition();
    _lastLocal = {local.x, local.y};  // whatever moved the Transform, the layout wins
    _synced = true;
}

glm::vec2 RectTransform::anchoredPosition() {
    // Without this, a Transform move made since the last layout would be missing from the answer.
    Resolve();
    return _anchoredPosition;
}

// Each setter first takes in any Transform move, so the change applies on top of it.
void RectTransform::SetAnchorMin(glm::vec2 v) {
    Resolve();
    _anchorMin = v;
    // Writes the Transform for the new anchors at once. The offset is unchanged, so the element
    // shifts along with its anchor point.
    Resolve();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    Resolve();
    _anchorMax = v;
    Resolve();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Resolve();
    _anchorMin = min;
    _anchorMax = max;
    Resolve();
}
void RectTransform::SetPivot(glm::vec2 v) {
    Resolve();
    _pivot = v;
    Resolve();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    Resolve();
    _sizeDelta = v;
    Resolve();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    Resolve();
    // The Resolve before this has recorded the current position, so the one after it sees no
    // outside move and does not overwrite the new offset.
    _anchoredPosition = v;
    Resolve();
}

void RectTransform::SetSize(int axis, float size) {
    RectTransform* p = _rootCanvas ? nullptr : parentRect();
    const LocalRect parent = p ? p->Resolve() : LocalRect{};
    ResolveUnder(parent);
    const std::size_t a = axis == 0 ? 0 : 1;
    // The size formula solved for sizeDelta: a size of 200 with anchors 0 and 0.5 in a parent 600
    // wide gives 200 - 300 = -100.
    _sizeDelta[a] = size - (_anchorMax[a] - _anchorMin[a]) * parent.size[a];
    ResolveUnder(parent);
}

void RectTransform::StretchToParent() {
    Resolve();
    _anchorMin = glm::vec2(0.0f);
    _anchorMax = glm::vec2(1.0f);
    _sizeDelta = glm::vec2(0.0f);
    _anchoredPosition = glm::vec2(0.0f);
    Resolve();
}

LocalRect RectTransform::rect() { return Resolve(); }

// ---------------------------------------------------------------- screen

std::array<glm::vec2, 4> RectTransform::ScreenCorners() {
    const LocalRect r = Resolve();
    // Read after Resolve, which may have moved this Transform or one above it.
    const glm::mat4& m = transform().localToWorldMatrix();
    const auto at = [&](float x, float y) {
        const glm::vec4 p = m * glm::vec4(x, y, 0.0f, 1.0f);
        return glm::vec2(p.x, p.y);
    };
    const glm::vec2 lo = r.min, hi = r.max();
    return {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};
}

render::Rect RectTransform::ScreenRect() {
    const auto c = ScreenCorners();
    // Under rotation any corner can be the lowest or the rightmost, so all four are compared: a
    // square of side 100 turned by 45 degrees gives a box about 141 wide.
    glm::vec2 lo = c[0], hi = c[0];
    for (const glm::vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::ScreenCenter() {
    const auto c = ScreenCorners();
    // The midpoint of opposite corners, which holds under rotation too; it differs from
    // ScreenPosition when the pivot is off centre.
    return (c[0] + c[2]) * 0.5f;
}

glm::vec2 RectTransform::ScreenPosition() {
    Resolve();
    const glm::vec3 p = transform().position();
    return {p.x, p.y};
}

void RectTransform::SetScreenPosition(glm::vec2 screenPoint) {
    Resolve();
    const glm::vec3 p = transform().position();
    transform().SetPosition({screenPoint.x, screenPoint.y, p.z});
    // Takes the move in as a new anchoredPosition, so later layouts keep it.
    Resolve();
}

bool RectTransform::ScreenToLocal(glm::vec2 s, glm::vec2& local) {
    Resolve();
    const glm::mat4& m = transform().localToWorldMatrix();
    // The 2D part: screen = a * x + b * y + t.
    const glm::vec2 a(m[0].x, m[0].y), b(m[1].x, m[1].y), t(m[3].x, m[3].y);
    const float det = a.x * b.y - a.y * b.x;
    // Near zero the two axes have collapsed onto a line or a point and the division below has no
    // usable result; local is left as it was.
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 d = s - t;
    // Cramer's rule: a = (2, 0), b = (0, 2) and d = (10, 6) give det 4 and local (20 / 4, 12 / 4)
    // = (5, 3).
    local = {(d.x * b.y - d.y * b.x) / det, (a.x * d.y - a.y * d.x) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 s) {
    glm::vec2 p;
    if (!ScreenToLocal(s, p)) return false;
    // Testing in the element's own units follows its rotation, where ScreenRect would also take in
    // the empty corners of its box. Points on the edge count as inside.
    const LocalRect r = Resolve();
    return p.x >= r.min.x && p.y >= r.min.y && p.x <= r.min.x + r.size.x &&
           p.y <= r.min.y + r.size.y;
}

float RectTransform::ScreenScale() {
    Resolve();
    const glm::mat4& m = transform().localToWorldMatrix();
    // The length of the x column does not change with rotation: scale 2 turned by 90 degrees gives
    // (0, 2), still length 2.
    return glm::length(glm::vec2(m[0].x, m[0].y));
}

}  // namespace engine

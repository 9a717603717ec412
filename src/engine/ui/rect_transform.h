#pragma once
// The rectangle of a UI element: anchors in the parent's rectangle, a pivot, an
// offset of the pivot from the anchors (anchoredPosition) and a size beyond the
// anchors' span (sizeDelta), as in a Unity canvas.
//
// How it sits beside the object's Transform: the Transform stays the element's real
// transform. Under a root Canvas, world space *is* screen pixels (lower-left origin,
// y up): the canvas puts its own Transform at the screen centre with the canvas scale,
// and every element's Transform local position is its pivot relative to the parent's
// pivot, in the parent's units. So Transform::position() of an element is its pivot's
// screen point, and moving, scaling or rotating (about z) an element through its
// Transform, tweens included, works as game code expects.
//
// anchoredPosition is kept in step with the Transform's local position: the layout
// pass (or any rect query) writes the Transform from anchoredPosition when the parent's
// size changes, and when someone moved the Transform it takes the new anchoredPosition
// from it. From the element's wake-up on, a Transform move is honoured (a copy placed
// right after Instantiate stays put); the position the element woke with gives way to
// anchoredPosition: a UI object's "position" in a scene file is its anchoredPosition,
// not its Transform position.
#include <array>
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/render/render_types.h"

namespace engine {

class Canvas;

// A rectangle in an element's own units: (x, y) is its lower-left corner relative to
// the element's pivot.
struct LocalRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
};

class RectTransform : public Component {
    SM_COMPONENT(RectTransform, Component)
  public:
    // The element's RectTransform, added when the object has none yet.
    static RectTransform& Of(GameObject& object);

    glm::vec2 anchorMin() const { return _anchorMin; }
    glm::vec2 anchorMax() const { return _anchorMax; }
    glm::vec2 pivot() const { return _pivot; }
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    glm::vec2 anchoredPosition();
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    // Sets the size along x (0) or y (1), keeping the anchors.
    void SetSize(int axis, float size);
    // Anchors stretched over the whole parent, no offset: fills it exactly.
    void StretchToParent();

    // The rectangle relative to the pivot, in the element's own (unscaled) units.
    LocalRect rect();
    glm::vec2 size() { return rect().size; }

    // ---- screen pixels ----
    // Corners lower-left, lower-right, upper-right, upper-left.
    std::array<glm::vec2, 4> ScreenCorners();
    // The axis-aligned box around the corners.
    render::Rect ScreenRect();
    glm::vec2 ScreenCenter();
    // The pivot's screen point (Transform::position()), and moving it there.
    glm::vec2 ScreenPosition();
    void SetScreenPosition(glm::vec2 screenPoint);
    // A screen point in the element's own units relative to its pivot; false when the
    // element is squashed to nothing (scale 0) and no point maps.
    bool ScreenToLocal(glm::vec2 screenPoint, glm::vec2& local);
    bool ContainsScreenPoint(glm::vec2 screenPoint);
    // Screen pixels per unit of this element along its x axis (canvas scale times the
    // Transform scales on the way).
    float ScreenScale();

    // The root canvas above (or on) this element; null outside any canvas.
    Canvas* canvas() const;
    RectTransform* parentRect() const;

    // ---- the layout pass (and layout groups) ----
    // Brings the Transform in step under a parent of the given rectangle and returns
    // this element's rectangle.
    LocalRect ResolveUnder(const LocalRect& parentRect);
    // Places the element as a layout group wants it; wins over Transform moves made
    // since the last layout.
    void DriveLayout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition,
                     glm::vec2 sizeDelta);
    void Awake() override;
    void OnAfterClone(const Component& source) override;
    void SetCanvasRoot(Canvas* c) { _rootCanvas = c; }

  private:
    friend class Canvas;
    LocalRect Resolve();
    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
    // The local position last written into the Transform (or accepted from it).
    glm::vec2 _lastLocal{0.0f};
    bool _synced = false;
    Canvas* _rootCanvas = nullptr;  // set while this is the rect of an enabled root canvas
};

}  // namespace engine

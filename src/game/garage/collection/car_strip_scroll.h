#pragma once
// Lets a finger slide the collection strip sideways, within its ends. It sits on the
// strip's window (the element that clips it to the screen's width); a drag that starts
// on a tile slides the strip too, and a finger lifted after a slide does not press the
// tile it started on.
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "game/core/engine_names.h"

class CarStripScroll : public Component, public engine::IDragHandler {
    SM_COMPONENT(CarStripScroll, Component)
  public:
    void OnDrag(const engine::PointerEventData& e) override;

    // Keeps a strip position x (its left edge from the window's, canvas units) within
    // the ends: the strip's right end never leaves the window's right edge, and its left
    // end never comes in from the left. A strip narrower than the window sits at 0.
    static float ClampPosition(float x, float windowWidth, float stripWidth);
    // Moves the strip to x, within its ends.
    void MoveTo(float x);
    float Position() const;

    // A finger lifted this frame had slid further than a tap may.
    bool ReleaseWasASlide() const;

  private:
    Ref<engine::RectTransform> _content;
    float _tapSlop = 24.0f;  // canvas units a tap may wander
};

#pragma once
// The root of a screen's UI. Everything below it is laid out in canvas units: the
// reference resolution (1080 x 1920, the phone the game was designed on) scaled to
// the window, so a layout keeps its proportions in any window. Root canvases draw
// over the 3D picture in sortOrder order (equal orders: the order they were enabled),
// and receive the pointer in the reverse order. A Canvas below another Canvas is
// laid out and drawn as part of the outer one.
#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
// How the reference resolution maps onto a window of another shape:
// MatchWidthOrHeight blends the width and height ratios (0 width, 1 height) on a log
// scale; Expand takes the smaller ratio, so the whole reference area always fits (the
// default: a portrait layout stays whole in a landscape desktop window); Shrink the
// larger, so the reference area always covers the window.
enum class CanvasMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class RectTransform;

class Canvas : public Component {
    SM_COMPONENT(Canvas, Component)
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    CanvasMatchMode matchMode = CanvasMatchMode::Expand;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize: screen pixels per canvas unit

    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFor(glm::vec2 screenSize) const;
    // Screen pixels per canvas unit now.
    float scale() const { return _scale; }
    // False for a canvas nested in another one.
    bool isRootCanvas() const;
    RectTransform& rectTransform() const;

    // Puts the canvas's Transform at the screen centre with the canvas scale and sizes
    // its rect to the screen. The layout pass calls it every frame.
    void Refresh();
    void Refresh(glm::vec2 screenSize);
    // The screen size the UI lays out for (the render system's drawable size).
    static glm::vec2 CurrentScreenSize();

  private:
    float _scale = 1.0f;
    bool _registered = false;
};

}  // namespace engine

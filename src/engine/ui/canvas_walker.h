#pragma once
// One pass over the canvases in drawing order: lays every element out (rects, layout
// groups, canvas scale), shows each control's state, draws when given a painter, and
// lists what the pointer can hit, bottom first. Runs every frame without allocating
// once its lists have grown to the screen's size.
#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class UiPainter;

// Something the pointer can hit, with the canvas it belongs to.
struct UiHit {
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
};

class CanvasWalker {
  public:
    CanvasWalker();
    void Run(std::span<Canvas* const> canvases, glm::vec2 screenSize, UiPainter* painter);

    std::span<const UiHit> hits() const { return _hits; }
    // Buttons that answer a key, in drawing order, with usable canvas groups.
    std::span<Button* const> shortcutButtons() const { return _shortcuts; }
    int drawnGraphics() const { return _drawn; }

  private:
    void Walk(RectTransform& rect, const LocalRect& parentRect, GroupState groups);

    UiPainter* _painter = nullptr;
    Canvas* _canvas = nullptr;
    float _scale = 1.0f;
    std::vector<UiHit> _hits;
    std::vector<Button*> _shortcuts;
    int _drawn = 0;
};

}  // namespace engine

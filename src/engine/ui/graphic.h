#pragma once
// Something a canvas draws in its element's rectangle (an image, a label, the colour
// picker) and that the pointer can hit. The colour is the designer's; a selectable's
// colour tint multiplies it without overwriting it.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class UiPainter;

class Graphic : public Component {
    SM_COMPONENT(Graphic, Component)
  public:
    void Awake() override;

    glm::vec4 color{1.0f};
    // Takes part in pointer hits (and so blocks the pointer for what lies below).
    bool raycastTarget = true;

    // Set by a Button's or other selectable's colour tint; 1 otherwise.
    void SetTint(const glm::vec4& tint) { _tint = tint; }
    const glm::vec4& tint() const { return _tint; }
    glm::vec4 DrawColor() const { return color * _tint; }

    RectTransform& rectTransform() { return RectTransform::Of(gameObject()); }

    // Draws into `rect` (the element's rectangle in its own units) through the painter.
    virtual void Draw(UiPainter& painter, const LocalRect& rect) = 0;
    // The size a layout group gives the element when it controls the child's size;
    // negative components mean "no preference" (the current size is kept).
    virtual glm::vec2 PreferredSize(float /*canvasScale*/) { return {-1.0f, -1.0f}; }

  private:
    glm::vec4 _tint{1.0f};
};

}  // namespace engine

#pragma once
// The paint screen's colour control: a saturation/value square with the current hue
// and a hue strip beside it. Pressing or dragging in the square picks saturation and
// value, in the strip the hue; a drag stays with the part it began in. Every change the
// player makes raises onColorChanged; SetColorWithoutNotify sets it from outside
// silently (the paint screen loads a palette row's colour that way).
#include "engine/base/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class ColorPicker : public Graphic, public IPointerDownHandler, public IDragHandler {
    SM_COMPONENT(ColorPicker, Graphic)
  public:
    void Awake() override;

    // Share of the width given to the hue strip, and the gap before it.
    float hueStripWidth = 0.14f;
    float gap = 0.04f;
    Event<> onColorChanged;

    // The current colour (alpha as last set; picking keeps it).
    glm::vec4 CurrentColor() const { return _color; }
    void SetColorWithoutNotify(const glm::vec4& color);
    void SetColor(const glm::vec4& color);
    // Hue, saturation and value, each 0..1 (hue kept while the colour is grey).
    glm::vec3 hsv() const { return _hsv; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Draw(UiPainter& painter, const LocalRect& rect) override;

    static glm::vec3 RgbToHsv(const glm::vec3& rgb);
    static glm::vec3 HsvToRgb(const glm::vec3& hsv);

  private:
    enum class Part { None, Square, Strip };
    void Layout(const LocalRect& rect, LocalRect& square, LocalRect& strip) const;
    void Pick(glm::vec2 screenPoint, bool begin);
    glm::vec4 _color{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec3 _hsv{0.0f, 1.0f, 1.0f};
    Part _dragging = Part::None;
};

}  // namespace engine

#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the
// slider (left is the minimum). The fill's right anchor and the handle's anchors
// follow the value, so the designer's fill image and knob show it. The tuning panel's
// sliders are these.
#include "engine/base/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
    SM_COMPONENT(Slider, Selectable)
  public:
    void Awake() override;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;    // its maximum anchor x follows the value
    Ref<RectTransform> handleRect;  // both its anchors x follow the value
    Event<float> onValueChanged;

    float value() const { return _value; }
    // Clamped (and rounded for wholeNumbers); raises onValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void RefreshState(bool groupsInteractable) override;

  private:
    float Clamp(float v) const;
    void FollowPointer(glm::vec2 screenPoint);
    void ShowValue();
    float _value = 0.0f;
};

}  // namespace engine

#pragma once
// The on-screen stick's touch area: hands the finger (or the mouse) that presses it to
// the stick's logic, and shows where the stick was grabbed and how far it is pushed.
#include "engine/base/maths.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "game/car/joystick.h"
#include "game/core/engine_names.h"

class JoystickTouchArea : public Component,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler {
    SM_COMPONENT(JoystickTouchArea, Component)
  public:
    void Awake() override;
    void OnDisable() override;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

    // How far the knob may leave the base's centre, in canvas units.
    float KnobReach() const { return _knobReach; }

  private:
    GameCore::Joystick* Stick();
    void ShowStick(bool shown);

    Ref<GameCore::Joystick> _joystick;  // the one on this object when not set
    Ref<engine::RectTransform> _base;   // drawn where the finger went down
    Ref<engine::RectTransform> _knob;   // follows the finger, within reach of the base
    float _knobReach = 110.0f;
    int _pointerId = 0;
    bool _held = false;
    glm::vec2 _pressPosition{0.0f};
};

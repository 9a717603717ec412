/*
 * Turns one finger's press, drag and release into stick input and a drawn base and knob. A press
 * claims the area and records the pointer and its position; drags and releases count only when
 * they come from that pointer. The drawing and the stick's logic are fed separately, so the knob
 * still moves when the stick is missing or switched off.
 */
#include "game/ui/joystick_touch_area.h"

#include "engine/base/maths.h"

SM_DEFINE_COMPONENT(JoystickTouchArea) {
    f("_joystick", &JoystickTouchArea::_joystick);
    f("_base", &JoystickTouchArea::_base);
    f("_knob", &JoystickTouchArea::_knob);
    f("_knobReach", &JoystickTouchArea::_knobReach);
}

void JoystickTouchArea::Awake() {
    if (!_joystick) _joystick.Reset(gameObject().GetComponent<GameCore::Joystick>());
    ShowStick(false);
}

void JoystickTouchArea::OnDisable() {
    // The stick lets go by itself when it is switched off with us (the garage opens).
    _held = false;
    ShowStick(false);
}

GameCore::Joystick* JoystickTouchArea::Stick() {
    GameCore::Joystick* stick = _joystick.Get();
    return stick && stick->isActiveAndEnabled() ? stick : nullptr;
}

void JoystickTouchArea::OnPointerDown(const engine::PointerEventData& e) {
    // One finger steers; a second one on the area is ignored until the first lets go.
    if (_held) return;
    _held = true;
    _pointerId = e.pointerId;
    _pressPosition = e.position;
    ShowStick(true);
    if (auto* base = _base.Get()) base->SetScreenPosition(e.position);
    if (auto* knob = _knob.Get()) knob->SetScreenPosition(e.position);
    if (auto* stick = Stick()) stick->OnPointerDown(e.position);
}

void JoystickTouchArea::OnDrag(const engine::PointerEventData& e) {
    if (!_held || e.pointerId != _pointerId) return;
    if (auto* knob = _knob.Get()) {
        const float scale = e.canvasScale > 0.0f ? e.canvasScale : 1.0f;
        // The reach is in canvas units, so the drag is converted before it is limited. With scale
        // 2 and reach 110, a drag of 300 becomes 150, is cut to 110 and is drawn 220 from the
        // press.
        glm::vec2 offset = (e.position - _pressPosition) / scale;
        if (glm::length(offset) > _knobReach) offset = glm::normalize(offset) * _knobReach;
        knob->SetScreenPosition(_pressPosition + offset * scale);
    }
    // The stick gets the finger's real position, not the knob's limited one.
    if (auto* stick = Stick()) stick->OnDrag(e.position);
}

void JoystickTouchArea::OnPointerUp(const engine::PointerEventData& e) {
    if (!_held || e.pointerId != _pointerId) return;
    _held = false;
    ShowStick(false);
    if (auto* stick = Stick()) stick->OnPointerUp(e.position);
}

void JoystickTouchArea::ShowStick(bool shown) {
    if (auto* base = _base.Get()) base->gameObject().SetActive(shown);
}

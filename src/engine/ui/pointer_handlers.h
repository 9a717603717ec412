#pragma once
// What a UI component implements to hear the pointer. A press goes to the topmost
// element under the pointer whose raycast target is on and whose canvas groups block
// touches; from that element each kind of event goes to the nearest component, on it
// or above it, that implements the handler. Drags and the release go to the
// components that took the press, wherever the pointer is by then; a click follows a
// release over the same click handler that took the press.
#include <glm/vec2.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, lower-left origin
    glm::vec2 delta{0.0f};          // since the last event of this pointer
    glm::vec2 pressPosition{0.0f};  // where the press began
    float canvasScale = 1.0f;       // screen pixels per unit of the pressed canvas
    GameObject* pressed = nullptr;  // the element that was hit by the press
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

}  // namespace engine

#pragma once
// The garage screen's open area over the merge board: the finger that presses it is
// cast as a ray from the board camera onto the platforms' colliders, and the platform
// it meets takes the touch; the same platform hears the finger come up. Buttons drawn
// over the area take their touches first, as the UI routes them.
#include "engine/base/maths.h"
#include "engine/ui/pointer_handlers.h"
#include "game/core/engine_names.h"

namespace CarsMerge {

class Platform;

class BoardTouchArea : public Component,
                       public engine::IPointerDownHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
    SM_COMPONENT(BoardTouchArea, Component)
  public:
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

    // Where the finger that holds a car is now (screen pixels).
    static glm::vec2 PointerPosition() { return _pointerPosition; }
    // The platform whose collider the ray through this screen point meets first.
    static Platform* PlatformAt(glm::vec2 screenPoint);

  private:
    void Release();

    static inline glm::vec2 _pointerPosition{0.0f};
    Ref<Platform> _pressed;
    int _pointerId = 0;
    bool _held = false;
};

}  // namespace CarsMerge

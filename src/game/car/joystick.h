#pragma once
// The on-screen stick's logic. The screen routes pointer events on the stick's area
// here (the autopilot finger calls the same methods). Its deflection is shared by every
// reader: horizontally a quarter of the screen width is full deflection (and more is
// allowed), vertically it is clamped to [-1, 1]. The first touch on the stick also
// starts the race, so a player can begin by simply steering.
#include "engine/base/maths.h"
#include "game/core/engine_names.h"

namespace GameCore {

class Joystick : public Component {
    SM_COMPONENT(Joystick, Component)
  public:
    static float AxisX() { return _axis.x; }
    static float AxisY() { return _axis.y; }
    static bool Touched() { return _touched; }
    // The width in pixels the deflection is measured against.
    static float ScreenWidth();

    void OnEnable() override;
    void OnDisable() override;

    // Screen positions in pixels.
    void OnPointerDown(const glm::vec2& screenPosition);
    void OnDrag(const glm::vec2& screenPosition);
    void OnPointerUp(const glm::vec2& screenPosition);

    bool GameStarted() const { return _gameStarted; }

    // The first touch before the race runs; the screen flow starts the race on it, as
    // its start button would.
    static inline Event<> OnFirstTouch;

  private:
    void Release();

    static inline glm::vec2 _axis{0.0f};
    static inline bool _touched = false;
    glm::vec2 _startPosition{0.0f};
    bool _gameStarted = false;
};

}  // namespace GameCore

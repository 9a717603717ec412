#pragma once
// What the game asks about input, Unity-style: pointers (mouse and fingers), keys,
// the gamepad, and what desktop controls mean to the game (a virtual steering stick,
// submit, back). Backed by the running engine's InputSystem, registered on first use.
// With no engine running every query answers "nothing pressed".
//
// Injected input acts like the real thing: it is applied at the start of the next
// frame, after the window's own events, and is routed to the UI the same way.
#include <glm/vec2.hpp>
#include <span>

#include "engine/input/input_system.h"
#include "engine/input/pointer.h"

namespace engine {

class Input {
  public:
    // ---- pointers ----
    // Fingers down now or lifted this frame, and the mouse while its left button is.
    static std::span<const Pointer> Pointers();
    // This frame's downs, moves and ups in the order they happened.
    static std::span<const PointerEvent> PointerEvents();
    static const Pointer* GetPointer(int id);
    static int PointerCount();
    // The primary pointer (mouse, or the earliest finger): down this frame, held, up
    // this frame, and its position (the mouse position when no pointer is down).
    static bool PrimaryDown();
    static bool PrimaryHeld();
    static bool PrimaryUp();
    static glm::vec2 PrimaryPosition();
    static glm::vec2 MousePosition();
    // 0 left, 1 right, 2 middle: the mouse alone.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // ---- keys ----
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    // ---- gamepad ----
    static glm::vec2 GamepadLeftStick();
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);

    // ---- desktop controls ----
    // Arrow keys / A-D (x) and W-S (y) sweep it like a finger on the stick; the
    // gamepad's left stick adds on top. Each component -1..1.
    static glm::vec2 SteerAxis();
    // A steering key is held or the gamepad stick is deflected.
    static bool SteerActive();
    // Enter or the pad's A / Start this frame: press the screen's main button.
    static bool SubmitPressed();
    // Escape or the pad's B / Back this frame: leave the screen.
    static bool BackPressed();

    // ---- injection: headless runs, the autopilot, tests ----
    static void InjectPointerDown(int id, glm::vec2 screenPosition);
    static void InjectPointerMove(int id, glm::vec2 screenPosition);
    static void InjectPointerUp(int id, glm::vec2 screenPosition);
    static void InjectKey(Key key, bool down);
    static void InjectGamepadButton(GamepadButton button, bool down);
    static void InjectGamepadStick(glm::vec2 leftStick);

    static InputSystem& System() { return InputSystem::Get(); }
};

}  // namespace engine

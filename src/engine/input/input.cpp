/*
 * Forwards the game's input questions to the InputSystem of the running engine. Each query first
 * checks that an engine exists and otherwise gives an empty, null, zero or false answer, so it can
 * be called before startup or after shutdown. The injectors have no such check: they go straight
 * to the system, which needs a current engine, and only queue the input for a later poll.
 */
#include "engine/input/input.h"

#include "engine/core/engine.h"

namespace engine {
namespace {
// Asking registers the system, so keys work even in a scene without any UI.
InputSystem* S() { return Engine::TryCurrent() ? &InputSystem::Get() : nullptr; }
}  // namespace

std::span<const Pointer> Input::Pointers() {
    return S() ? S()->Pointers() : std::span<const Pointer>();
}
std::span<const PointerEvent> Input::PointerEvents() {
    return S() ? S()->PointerEvents() : std::span<const PointerEvent>();
}
const Pointer* Input::GetPointer(int id) { return S() ? S()->FindPointer(id) : nullptr; }
int Input::PointerCount() { return static_cast<int>(Pointers().size()); }

// These three read the same pointer, the first in the list. It stays listed for the frame in which
// it is lifted, so PrimaryUp can still see it while PrimaryHeld is already false.
bool Input::PrimaryDown() {
    const Pointer* p = S() ? S()->Primary() : nullptr;
    return p && p->down;
}
bool Input::PrimaryHeld() {
    const Pointer* p = S() ? S()->Primary() : nullptr;
    return p && p->held;
}
bool Input::PrimaryUp() {
    const Pointer* p = S() ? S()->Primary() : nullptr;
    return p && p->up;
}
glm::vec2 Input::PrimaryPosition() {
    const Pointer* p = S() ? S()->Primary() : nullptr;
    return p ? p->position : MousePosition();
}
glm::vec2 Input::MousePosition() { return S() ? S()->MousePosition() : glm::vec2(0.0f); }
// Mouse buttons are tracked apart from the pointers, so a finger never shows up here.
bool Input::GetMouseButton(int b) { return S() && S()->MouseButtonHeld(b); }
bool Input::GetMouseButtonDown(int b) { return S() && S()->MouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return S() && S()->MouseButtonUp(b); }

bool Input::GetKey(Key k) { return S() && S()->KeyHeld(k); }
// True only on the frame of the press: holding the key does not repeat it.
bool Input::GetKeyDown(Key k) { return S() && S()->KeyDown(k); }
bool Input::GetKeyUp(Key k) { return S() && S()->KeyUp(k); }

glm::vec2 Input::GamepadLeftStick() { return S() ? S()->GamepadLeftStick() : glm::vec2(0.0f); }
bool Input::GetGamepadButton(GamepadButton b) { return S() && S()->GamepadButtonHeld(b); }
bool Input::GetGamepadButtonDown(GamepadButton b) { return S() && S()->GamepadButtonDown(b); }

glm::vec2 Input::SteerAxis() { return S() ? S()->Steer().Value() : glm::vec2(0.0f); }
bool Input::SteerActive() { return S() && S()->Steer().Active(); }
bool Input::SubmitPressed() { return S() && S()->SubmitPressed(); }
bool Input::BackPressed() { return S() && S()->BackPressed(); }

void Input::InjectPointerDown(int id, glm::vec2 p) { System().InjectPointerDown(id, p); }
void Input::InjectPointerMove(int id, glm::vec2 p) { System().InjectPointerMove(id, p); }
void Input::InjectPointerUp(int id, glm::vec2 p) { System().InjectPointerUp(id, p); }
void Input::InjectKey(Key key, bool down) { System().InjectKey(key, down); }
void Input::InjectGamepadButton(GamepadButton b, bool down) {
    System().InjectGamepadButton(b, down);
}
void Input::InjectGamepadStick(glm::vec2 stick) { System().InjectGamepadStick(stick); }

}  // namespace engine

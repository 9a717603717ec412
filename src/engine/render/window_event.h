#pragma once
// What the window tells the game each frame, in the renderer's own terms so no one
// above the engine sees SDL. Positions are drawable pixels from the lower-left corner
// (y up), the space overlay drawing and WorldToScreen use. The input module turns
// these into pointers, keys and gamepad state.
#include <cstdint>
#include <glm/vec2.hpp>

namespace engine::render {

enum class WindowEventType {
    Quit,     // window closed or the system asked the program to stop
    Resized,  // size: the new drawable size in pixels
    FocusGained,
    FocusLost,
    KeyDown,       // key, repeat
    KeyUp,         // key
    MouseDown,     // button (1 left, 2 middle, 3 right), position
    MouseUp,       // button, position
    MouseMove,     // position, delta (pixels, y up)
    MouseWheel,    // delta (notches; y positive away from the user)
    TouchDown,     // id (finger), position
    TouchUp,       // id, position
    TouchMove,     // id, position, delta
    GamepadAdded,  // id (gamepad instance)
    GamepadRemoved,
    GamepadButtonDown,  // id, gamepadButton
    GamepadButtonUp,
    GamepadAxis,  // id, gamepadAxis, value (-1..1; stick Y positive up, triggers 0..1)
};

// clang-format off
enum class Key : std::uint16_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Enter, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash, Backquote,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

enum class GamepadButton : std::uint8_t {
    None,
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

enum class GamepadAxis : std::uint8_t {
    None,
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    Key key = Key::Unknown;
    bool repeat = false;
    // Mouse presses are also reported for touches by the system; those carry fromTouch
    // so a pointer is not counted twice.
    bool fromTouch = false;
    int button = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    std::int64_t id = 0;
    GamepadButton gamepadButton = GamepadButton::None;
    GamepadAxis gamepadAxis = GamepadAxis::None;
    float value = 0.0f;
    glm::ivec2 size{0};
};

}  // namespace engine::render

#pragma once
// The input of one frame: pointers (fingers and the left mouse button), the mouse's
// other buttons, keys, and the gamepad. Each frame it reads what the window reported
// (RenderSystem::FrameEvents) and then what was injected since the last frame, so a
// headless run or the autopilot acts exactly like a finger. Main thread only; the
// `Input` facade is what game code calls.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/input/button_set.h"
#include "engine/input/pointer.h"
#include "engine/input/steer_axis.h"
#include "engine/render/window_event.h"

namespace engine {

class InputListener;
class RenderSystem;
using Key = render::Key;
using GamepadButton = render::GamepadButton;

class InputSystem : public EngineSystem {
  public:
    // The running engine's input system, registered on first use.
    static InputSystem& Get();
    static InputSystem* TryGet();

    InputSystem();
    ~InputSystem() override;

    static constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::F12) + 1;
    static constexpr std::size_t GamepadButtonCount =
        static_cast<std::size_t>(GamepadButton::DpadRight) + 1;
    // Stick readings inside this radius count as centred; beyond it they are rescaled
    // so the edge of the dead zone reads 0 and full deflection still reads 1.
    static constexpr float StickDeadZone = 0.2f;

    // ---- the frame ----
    void PollInput() override;
    // The pieces PollInput is made of, for tests that feed events by hand.
    void BeginFrame();
    void Apply(const render::WindowEvent& event);
    void ApplyInjected();
    void EndFrame(float realDeltaSeconds);

    // ---- injection (applied at the start of the next frame, after the window's events) ----
    void InjectPointerDown(int id, glm::vec2 screenPosition);
    void InjectPointerMove(int id, glm::vec2 screenPosition);
    void InjectPointerUp(int id, glm::vec2 screenPosition);
    void InjectKey(Key key, bool down);
    void InjectGamepadButton(GamepadButton button, bool down);
    void InjectGamepadStick(glm::vec2 leftStick);

    // ---- pointers ----
    std::span<const Pointer> Pointers() const { return _pointers; }
    std::span<const PointerEvent> PointerEvents() const { return _events; }
    const Pointer* FindPointer(int id) const;
    // The first pointer that is down now or was lifted this frame (mouse or the
    // earliest finger); null when there is none.
    const Pointer* Primary() const;
    glm::vec2 MousePosition() const { return _mousePosition; }
    // 0 left, 1 right, 2 middle (touches do not count here; see Primary()).
    bool MouseButtonHeld(int button) const { return _mouse.Held(MouseIndex(button)); }
    bool MouseButtonDown(int button) const { return _mouse.Down(MouseIndex(button)); }
    bool MouseButtonUp(int button) const { return _mouse.Up(MouseIndex(button)); }
    glm::vec2 MouseWheel() const { return _wheel; }

    // ---- keys and gamepad ----
    bool KeyHeld(Key k) const { return _keys.Held(static_cast<std::size_t>(k)); }
    bool KeyDown(Key k) const { return _keys.Down(static_cast<std::size_t>(k)); }
    bool KeyUp(Key k) const { return _keys.Up(static_cast<std::size_t>(k)); }
    bool GamepadButtonHeld(GamepadButton b) const { return _pad.Held(static_cast<std::size_t>(b)); }
    bool GamepadButtonDown(GamepadButton b) const { return _pad.Down(static_cast<std::size_t>(b)); }
    bool GamepadButtonUp(GamepadButton b) const { return _pad.Up(static_cast<std::size_t>(b)); }
    // The left stick after the dead zone, each component -1..1, y up.
    glm::vec2 GamepadLeftStick() const;
    int GamepadCount() const { return _gamepadCount; }

    // ---- what the keys and pad mean to the game ----
    const SteerAxis& Steer() const { return _steer; }
    bool SubmitPressed() const { return _submit; }
    bool BackPressed() const { return _back; }

    // The window's events of each frame reach us: the render system that pumps them runs
    // ahead of us. False for the frame after a render system was installed behind us
    // (we move behind it before the next frame).
    bool ReadsWindowEvents() const;

    // ---- consumers told after each frame's input (the UI) ----
    void AddListener(InputListener* listener);
    void RemoveListener(InputListener* listener);

  private:
    struct Injected {
        enum class Kind : std::uint8_t { Down, Move, Up, Key, PadButton, PadStick } kind;
        int id = 0;
        glm::vec2 value{0.0f};
        int code = 0;
        bool down = false;
    };
    struct Finger {
        std::int64_t systemId = 0;
        bool used = false;
    };

    static std::size_t MouseIndex(int button) {
        return button < 0 ? 99 : static_cast<std::size_t>(button);
    }
    void PressPointer(int id, glm::vec2 position, bool isMouse);
    void MovePointer(int id, glm::vec2 position);
    void ReleasePointer(int id, glm::vec2 position);
    Pointer* Find(int id);
    int FingerSlot(std::int64_t systemId, bool claim);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void KeepAfterRenderSystem();

    std::vector<Pointer> _pointers;
    std::vector<PointerEvent> _events;
    std::vector<Injected> _injected;
    std::vector<Injected> _injecting;  // the batch being applied (swapped, keeps capacity)
    std::array<Finger, 10> _fingers{};
    glm::vec2 _mousePosition{0.0f};
    glm::vec2 _wheel{0.0f};
    ButtonSet<8> _mouse;
    ButtonSet<KeyCount> _keys;
    ButtonSet<GamepadButtonCount> _pad;
    glm::vec2 _rawStick{0.0f};
    int _gamepadCount = 0;
    SteerAxis _steer;
    bool _submit = false;
    bool _back = false;
    std::vector<InputListener*> _listeners;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _reorderAsked = false;
    RenderSystem* _renderBefore = nullptr;  // registered ahead of us: its events are fresh
};

}  // namespace engine

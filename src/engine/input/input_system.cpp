/*
 * Turns window events and injected input into one per-frame picture of pointers, keys, mouse
 * buttons and gamepad. PollInput drives it: it clears the per-frame state, applies the window's
 * events, then the injected ones, and finally derives steering, submit and back before telling the
 * listeners. Real and injected input share the same press, move and release functions, which keep
 * the pointer list and the ordered event list in agreement. The window's events are available only
 * once the render system has polled, so this system has to stand behind it in the engine's order.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/main_thread.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_listener.h"
#include "engine/render/components/render_system.h"

namespace engine {
namespace {
// The facade is asked many times a frame; finding the system through the engine's
// list each time would cost a scan of dynamic casts.
InputSystem* g_cached = nullptr;
// Kept beside the cached system so that a pointer found under one engine is not handed out under
// another.
Engine* g_cachedEngine = nullptr;
}  // namespace

// Creates the system on first use and gives it to the engine to own, so it needs a current engine;
// TryGet only looks.
InputSystem& InputSystem::Get() {
    if (InputSystem* s = TryGet()) return *s;
    Engine& e = Engine::Current();
    auto* s = static_cast<InputSystem*>(&e.OwnSystem(std::make_unique<InputSystem>()));
    g_cached = s;
    g_cachedEngine = &e;
    return *s;
}

InputSystem* InputSystem::TryGet() {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    // Only a successful lookup is remembered. While no system exists, each call searches again and
    // so finds one registered later.
    if (g_cached && g_cachedEngine == e) return g_cached;
    InputSystem* s = e->FindSystem<InputSystem>();
    if (s) {
        g_cached = s;
        g_cachedEngine = e;
    }
    return s;
}

InputSystem::InputSystem() {
    _pointers.reserve(16);
    _events.reserve(64);
    _injected.reserve(64);
    _injecting.reserve(64);
    _listeners.reserve(4);
    // A render system that exists by now was there before this one joins the engine's list, so its
    // events can be read from the first poll on.
    _renderBefore = RenderSystem::TryGet();
}

InputSystem::~InputSystem() {
    *_alive = false;
    // Without this the next TryGet under the same engine would return the destroyed system.
    if (g_cached == this) g_cached = nullptr;
}

// ---------------------------------------------------------------- frame

void InputSystem::KeepAfterRenderSystem() {
    // The window's events are pumped in the render system's PollInput; a render
    // system installed after us would pump after we read. Move ourselves behind it
    // between two frames (never while the engine walks its systems).
    if (_reorderAsked) return;
    // Allows one pending move at a time; the posted task clears the flag, so a render system
    // replaced later can ask again.
    _reorderAsked = true;
    std::weak_ptr<bool> alive = _alive;
    Engine* engine = &Engine::Current();
    MainThread::Post([alive, engine, self = this] {
        // The task may run after this system is gone or another engine has taken over. The weak
        // pointer expires with the system, so `self` is not touched in that case.
        if (alive.expired() || Engine::TryCurrent() != engine) return;
        // Taking the system out and adding it again puts it behind the render system;
        // _renderBefore then records which one it follows, and the next poll reads that one's
        // events.
        engine->RemoveSystem(self);
        engine->AddSystem(self);
        self->_reorderAsked = false;
        self->_renderBefore = RenderSystem::TryGet();
    });
}

void InputSystem::PollInput() {
    BeginFrame();
    if (RenderSystem* render = RenderSystem::TryGet()) {
        if (render == _renderBefore)
            for (const render::WindowEvent& e : render->FrameEvents()) Apply(e);
        else
            KeepAfterRenderSystem();  // its events of this frame are not pumped yet
    }
    // Runs with or without a render system, which is how headless runs get their input.
    ApplyInjected();
    // Real time, so the steering stick keeps moving while the game's time scale is 0.
    EndFrame(Time::unscaledDeltaTime());
}

// False as well while the move behind a new render system is still pending.
bool InputSystem::ReadsWindowEvents() const {
    RenderSystem* render = RenderSystem::TryGet();
    return render && render == _renderBefore;
}

void InputSystem::BeginFrame() {
    // A pointer lifted last frame was kept so that its `up` could be read for one frame; it goes
    // now. Held pointers stay and keep their order.
    std::erase_if(_pointers, [](const Pointer& p) { return !p.held; });
    for (Pointer& p : _pointers) {
        p.down = false;
        p.delta = glm::vec2(0.0f);
    }
    _events.clear();
    _mouse.BeginFrame();
    _keys.BeginFrame();
    _pad.BeginFrame();
    _wheel = glm::vec2(0.0f);
}

void InputSystem::Apply(const render::WindowEvent& e) {
    using T = render::WindowEventType;
    switch (e.type) {
        case T::KeyDown:
            // The system's auto-repeat is not a new press.
            if (!e.repeat) PressKey(e.key);
            break;
        case T::KeyUp:
            ReleaseKey(e.key);
            break;
        case T::FocusLost:
            // Keys released while another window has focus never report their release.
            for (std::size_t k = 0; k < KeyCount; ++k)
                if (_keys.Held(k)) ReleaseKey(static_cast<Key>(k));
            break;
        case T::MouseDown:
        case T::MouseUp: {
            if (e.fromTouch) break;  // the touch itself arrives as a finger
            _mousePosition = e.position;
            // Button numbers start at 1 and ours at 0. Right arrives as 3, becomes 2 and is
            // swapped to 1; middle arrives as 2, becomes 1 and is swapped to 2. A number of 0 is
            // raised to 0 after the subtraction and counts as left.
            const std::size_t b = static_cast<std::size_t>(std::max(e.button - 1, 0));
            // SDL numbers left, middle, right; ours are left, right, middle.
            const std::size_t index = b == 1 ? 2 : b == 2 ? 1 : b;
            if (e.type == T::MouseDown) {
                _mouse.Press(index);
                // Only the left button acts as a pointer; the other two are seen through the mouse
                // button queries alone.
                if (index == 0) PressPointer(MousePointerId, e.position, true);
            } else {
                _mouse.Release(index);
                if (index == 0) ReleasePointer(MousePointerId, e.position);
            }
            break;
        }
        case T::MouseMove:
            if (e.fromTouch) break;
            _mousePosition = e.position;
            MovePointer(MousePointerId, e.position);
            break;
        case T::MouseWheel:
            if (!e.fromTouch) _wheel += e.delta;
            break;
        case T::TouchDown: {
            const int slot = FingerSlot(e.id, true);
            // A finger that got no slot is ignored for its whole life, since its moves and its
            // lift find none either.
            if (slot >= 0) PressPointer(slot, e.position, false);
            break;
        }
        case T::TouchMove: {
            const int slot = FingerSlot(e.id, false);
            if (slot >= 0) MovePointer(slot, e.position);
            break;
        }
        case T::TouchUp: {
            const int slot = FingerSlot(e.id, false);
            if (slot < 0) break;
            ReleasePointer(slot, e.position);
            // The slot is free for the system's id at once, but FingerSlot does not give it out
            // again while the lifted pointer is still listed.
            _fingers[static_cast<std::size_t>(slot)].used = false;
            break;
        }
        case T::GamepadAdded:
            ++_gamepadCount;
            break;
        case T::GamepadRemoved:
            _gamepadCount = std::max(_gamepadCount - 1, 0);
            // All gamepads share one state, so it is reset only when the last one leaves;
            // otherwise a button or stick held at unplugging would stay held for good.
            if (_gamepadCount == 0) {
                _rawStick = glm::vec2(0.0f);
                _pad.ReleaseAll();
            }
            break;
        case T::GamepadButtonDown:
            _pad.Press(static_cast<std::size_t>(e.gamepadButton));
            break;
        case T::GamepadButtonUp:
            _pad.Release(static_cast<std::size_t>(e.gamepadButton));
            break;
        case T::GamepadAxis:
            // The axes arrive one at a time and are stored raw; the dead zone needs both and is
            // applied on reading.
            if (e.gamepadAxis == render::GamepadAxis::LeftX) _rawStick.x = e.value;
            if (e.gamepadAxis == render::GamepadAxis::LeftY) _rawStick.y = e.value;
            break;
        default:
            break;
    }
}

void InputSystem::ApplyInjected() {
    // Swapped out first: a listener may inject again while this batch is applied.
    _injecting.swap(_injected);
    _injected.clear();
    for (const Injected& i : _injecting) {
        switch (i.kind) {
            case Injected::Kind::Down:
                // Injected ids are used as pointer ids directly, without a finger slot, so an id
                // equal to a real finger's slot addresses that same pointer.
                PressPointer(i.id, i.value, false);
                break;
            case Injected::Kind::Move:
                MovePointer(i.id, i.value);
                break;
            case Injected::Kind::Up:
                ReleasePointer(i.id, i.value);
                break;
            case Injected::Kind::Key:
                if (i.down) {
                    PressKey(static_cast<Key>(i.code));
                    // The window toggles full screen on its own F11; an injected F11
                    // (the autopilot, a test) asks the device directly.
                    if (static_cast<Key>(i.code) == Key::F11)
                        if (RenderSystem* r = RenderSystem::TryGet())
                            r->device().ToggleFullscreen();
                } else {
                    ReleaseKey(static_cast<Key>(i.code));
                }
                break;
            case Injected::Kind::PadButton:
                if (i.down)
                    _pad.Press(static_cast<std::size_t>(i.code));
                else
                    _pad.Release(static_cast<std::size_t>(i.code));
                break;
            case Injected::Kind::PadStick:
                _rawStick = i.value;
                break;
        }
    }
    // Left empty for the next swap, which makes it the queue that new injections go into; both
    // buffers keep their capacity.
    _injecting.clear();
}

// Must follow all presses and releases of the frame, because steering, submit and back are worked
// out from the finished key and pad state. Listeners come last and see all of it.
void InputSystem::EndFrame(float realDeltaSeconds) {
    const auto held = [&](Key a, Key b) { return KeyHeld(a) || KeyHeld(b); };
    const bool left = held(Key::Left, Key::A), right = held(Key::Right, Key::D);
    const bool up = held(Key::Up, Key::W), down = held(Key::Down, Key::S);
    // Opposite keys cancel: left and right together give 0, yet the flag passed to the stick still
    // says that a steering key is held.
    const int keyX = (right ? 1 : 0) - (left ? 1 : 0);
    const int keyY = (up ? 1 : 0) - (down ? 1 : 0);
    _steer.Update(realDeltaSeconds, keyX, keyY, left || right || up || down, GamepadLeftStick());
    _submit = KeyDown(Key::Enter) || GamepadButtonDown(GamepadButton::A) ||
              GamepadButtonDown(GamepadButton::Start);
    _back = KeyDown(Key::Escape) || GamepadButtonDown(GamepadButton::B) ||
            GamepadButtonDown(GamepadButton::Back);
    // Index loop: a listener may add or remove listeners.
    for (std::size_t i = 0; i < _listeners.size(); ++i) _listeners[i]->OnInputFrame(*this);
}

// ---------------------------------------------------------------- injection

void InputSystem::InjectPointerDown(int id, glm::vec2 p) {
    // Injectors only queue, in call order, so a down, a move and an up injected together are
    // applied in that order within one poll.
    _injected.push_back({Injected::Kind::Down, id, p});
}
void InputSystem::InjectPointerMove(int id, glm::vec2 p) {
    _injected.push_back({Injected::Kind::Move, id, p});
}
void InputSystem::InjectPointerUp(int id, glm::vec2 p) {
    _injected.push_back({Injected::Kind::Up, id, p});
}
void InputSystem::InjectKey(Key key, bool down) {
    _injected.push_back({Injected::Kind::Key, 0, {}, static_cast<int>(key), down});
}
void InputSystem::InjectGamepadButton(GamepadButton button, bool down) {
    _injected.push_back({Injected::Kind::PadButton, 0, {}, static_cast<int>(button), down});
}
void InputSystem::InjectGamepadStick(glm::vec2 stick) {
    _injected.push_back({Injected::Kind::PadStick, 0, stick});
}

// ---------------------------------------------------------------- pointers

Pointer* InputSystem::Find(int id) {
    for (Pointer& p : _pointers)
        if (p.id == id) return &p;
    return nullptr;
}

const Pointer* InputSystem::FindPointer(int id) const {
    for (const Pointer& p : _pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// New pointers are added at the end, so the front is the one pressed earliest. When it is lifted
// it stays in front for the rest of the frame, and the next in line takes over after that.
const Pointer* InputSystem::Primary() const {
    return _pointers.empty() ? nullptr : &_pointers.front();
}

void InputSystem::PressPointer(int id, glm::vec2 position, bool isMouse) {
    Pointer* p = Find(id);
    if (p && p->held) {
        // Already down (a press without its release): it only moves.
        MovePointer(id, position);
        return;
    }
    // A pointer lifted earlier in this frame is still listed; its entry is started afresh in
    // place, so an id never appears twice.
    if (!p) {
        _pointers.push_back({});
        p = &_pointers.back();
    }
    *p = Pointer{id, position, position, glm::vec2(0.0f), true, true, p->up, isMouse};
    _events.push_back({PointerPhase::Down, id, position, {}});
}

// Moves of a pointer that is not held are dropped, so a mouse hovering with no button down
// produces no events. The delta adds up over the frame while each event carries its own part: x
// going 10, 13, 17 gives events of 3 and 4 and a delta of 7.
void InputSystem::MovePointer(int id, glm::vec2 position) {
    Pointer* p = Find(id);
    if (!p || !p->held || p->position == position) return;
    const glm::vec2 d = position - p->position;
    p->delta += d;
    p->position = position;
    _events.push_back({PointerPhase::Move, id, position, d});
}

void InputSystem::ReleasePointer(int id, glm::vec2 position) {
    Pointer* p = Find(id);
    if (!p || !p->held) return;
    // Moves there first, while the pointer is still held, so the last stretch of the drag is
    // reported before the Up event.
    MovePointer(id, position);
    p->held = false;
    p->up = true;
    _events.push_back({PointerPhase::Up, id, position, {}});
}

// Maps the system's arbitrary finger ids to small slot numbers, which serve as pointer ids. Only a
// touch-down claims a slot; a move or lift of an unknown finger gets -1.
int InputSystem::FingerSlot(std::int64_t systemId, bool claim) {
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i].used && _fingers[i].systemId == systemId) return static_cast<int>(i);
    if (!claim) return -1;
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (!_fingers[i].used && !Find(static_cast<int>(i))) {
            _fingers[i] = {systemId, true};
            return static_cast<int>(i);
        }
    return -1;  // more fingers than anyone can use
}

// ---------------------------------------------------------------- keys and pad

void InputSystem::PressKey(Key key) { _keys.Press(static_cast<std::size_t>(key)); }
void InputSystem::ReleaseKey(Key key) { _keys.Release(static_cast<std::size_t>(key)); }

glm::vec2 InputSystem::GamepadLeftStick() const {
    const float length = std::sqrt(_rawStick.x * _rawStick.x + _rawStick.y * _rawStick.y);
    // Measured on the stick's length, not per axis, so the dead zone is round. It also keeps a
    // centred stick away from the division by length below.
    if (length <= StickDeadZone) return glm::vec2(0.0f);
    // Starts from 0 at the edge of the dead zone, so the stick does not jump: with a dead zone of
    // 0.2, a length of 0.6 would give 0.5. The cap holds diagonals that read longer than 1 to
    // length 1.
    const float scaled = std::min((length - StickDeadZone) / (1.0f - StickDeadZone), 1.0f);
    return _rawStick * (scaled / length);
}

// ---------------------------------------------------------------- listeners

void InputSystem::AddListener(InputListener* l) {
    // Adding a listener twice keeps one entry, so it is told once a frame and a single removal is
    // enough.
    if (std::find(_listeners.begin(), _listeners.end(), l) == _listeners.end())
        _listeners.push_back(l);
}
void InputSystem::RemoveListener(InputListener* l) { std::erase(_listeners, l); }

}  // namespace engine

/*
 * Opens one SDL window with an OpenGL 3.3 core context, and turns what SDL reports into
 * WindowEvent records. Open works in a fixed order (driver hint, subsystems, GL attributes,
 * window, context, version check), and each early return lets the destructor release whatever had
 * been set up by then. Afterwards Pump drains SDL's queue, and converts positions from SDL's
 * window units, counted from the top, to drawable pixels counted from the bottom. The full-screen
 * flag is shared between SetFullscreen and the F11 handling in Pump. The list of open gamepads is
 * filled and emptied by Pump's device events and closed by the destructor.
 */
#include "engine/render/sdl_window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/render_device.h"

namespace engine::render::detail {
namespace {

// Buttons without a counterpart here become None. Pump still sends the event in that case, so
// whoever reads it must expect None.
GamepadButton ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return GamepadButton::None;
    }
}

// Triggers share this path with the sticks. Pump looks at the returned axis, not SDL's number, to
// decide whether to turn the sign.
GamepadAxis AxisFromSdl(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::RightTrigger;
        default:
            return GamepadAxis::None;
    }
}

// SDL_GetError holds the most recent error only, so call this right after the failing call, before
// another SDL call can replace the text.
std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// Ends both no-display messages in Open, so the wording stays the same.
constexpr const char* HeadlessAdvice = "stunt-merge --headless plays in a terminal";

// The drivers that draw where no one can see; fine when SDL_VIDEODRIVER names them.
bool AskedForByName(const char* driver) {
    // SDL gives a null driver name while video is not running, which counts as not asked for.
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
    // SDL_GetHint also looks at the environment variable, so a driver named in the shell counts as
    // asked for. The comparison ignores case.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && SDL_strcasecmp(asked, driver) == 0;
}

}  // namespace

// Every failure path logs a line and returns null. The half-built window is then destroyed, and
// its null or zero members tell the destructor which steps were never reached.
std::unique_ptr<SdlWindow> SdlWindow::Open(const DeviceConfig& config) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->_offscreen = config.mode == DeviceMode::Offscreen;
    const char* wanted = w->_offscreen ? "offscreen" : nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // One video driver per process: an offscreen and a visible device cannot mix.
        const char* current = SDL_GetCurrentVideoDriver();
        // A null driver name counts as not offscreen here, and is printed as a question mark in
        // the message below.
        const bool currentOffscreen = current && std::string(current) == "offscreen";
        if (currentOffscreen != w->_offscreen) {
            Log::Error(std::string("RenderDevice: SDL video already runs the ") +
                       (current ? current : "?") + " driver");
            return nullptr;
        }
    } else if (wanted) {
        // Overrides a SDL_VIDEODRIVER from the environment: tests must never open a
        // visible window, whatever the shell says.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, wanted, SDL_HINT_OVERRIDE);
    } else {
        // Drops an override that an earlier offscreen window may have left behind, so the choice
        // goes back to the environment or to SDL's own search.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    // Visible windows read pads in every case, offscreen ones only when the config asks. Without
    // the controller subsystem no pad events reach Pump.
    const bool gamepads = !w->_offscreen || config.offscreenGamepads;
    // An offscreen window never has the focus that SDL otherwise waits for.
    if (w->_offscreen && gamepads)
        SDL_SetHintWithPriority(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1", SDL_HINT_OVERRIDE);
    // Kept in a member because SDL counts the users of each subsystem: the destructor must give
    // back exactly the ones taken here, so that another window in the process keeps its own.
    w->_subsystems = SDL_INIT_VIDEO | (gamepads ? SDL_INIT_GAMECONTROLLER : 0u);
    if (SDL_InitSubSystem(w->_subsystems) != 0) {
        if (w->_offscreen)
            Log::Error(SdlError("RenderDevice: SDL video cannot start"));
        else
            Log::Error(std::string("No display was found (") + SDL_GetError() + "); " +
                       HeadlessAdvice);
        // A failed start leaves nothing to give back, so the destructor must not quit these
        // subsystems.
        w->_subsystems = 0;
        return nullptr;
    }
    // With no display SDL falls back to a driver that shows nothing: a window nobody
    // can see would run until killed. Only a driver asked for by name is taken.
    if (!w->_offscreen && !AskedForByName(SDL_GetCurrentVideoDriver())) {
        Log::Error(std::string("No display was found (SDL could only start its \"") +
                   SDL_GetCurrentVideoDriver() + "\" video driver); " + HeadlessAdvice);
        return nullptr;
    }
    // GL attributes are global to SDL and are read when the window and context are created. They
    // must therefore be set before both, and the reset clears whatever was set for an earlier
    // window.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!w->_offscreen) {
        // With high DPI allowed the drawable can have more pixels than the window has units, which
        // is why ToPixels and ToPixelDelta scale.
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // Mirrors the flags chosen above. It stays false offscreen even when the config asks for full
    // screen.
    w->_fullscreen = config.fullscreen && !w->_offscreen;
    // A configured size of zero or less is raised to 1 pixel, so it still asks for a valid window.
    w->_window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(config.width, 1), std::max(config.height, 1), flags);
    if (!w->_window) {
        Log::Error(SdlError("RenderDevice: cannot open a window"));
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        Log::Error(SdlError("RenderDevice: cannot create an OpenGL 3.3 core context"));
        return nullptr;
    }
    // The version query below and the swap interval both act on the current context, so this has
    // to come first.
    w->MakeCurrent();
    // epoxy packs the version as major times ten plus minor: 3.3 is 33, and a driver with 2.1
    // gives 21, printed as 2.1 by the division and remainder.
    if (epoxy_gl_version() < 33) {
        Log::Error("RenderDevice: OpenGL 3.3 is needed, the driver offers " +
                   std::to_string(epoxy_gl_version() / 10) + "." +
                   std::to_string(epoxy_gl_version() % 10));
        return nullptr;
    }
    if (!w->_offscreen) {
        if (config.vsync) {
            // An interval of -1 asks for adaptive vsync, which swaps at once when a frame comes
            // late. Drivers without it return an error, and plain vsync is used instead.
            if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);  // adaptive if offered
        } else {
            SDL_GL_SetSwapInterval(0);
        }
    } else {
        // Offscreen frames have no display to wait for, so config.vsync is ignored.
        SDL_GL_SetSwapInterval(0);
    }
    // Room for the first eight pads up front, so plugging one in does not allocate for the list.
    // More than eight still work.
    w->_gamepads.reserve(8);
    return w;
}

// Takes things down in the reverse order of Open: pads and context go before the window, and the
// subsystems they all depend on go last. Also runs on windows that Open gave up on halfway.
SdlWindow::~SdlWindow() {
    for (void* pad : _gamepads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    if (_subsystems) SDL_QuitSubSystem(_subsystems);
}

// Asks SDL which context is current first, so repeated calls with one window skip the switch. It
// is needed again once another window's context has been made current.
void SdlWindow::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != _context)
        SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(_window); }

glm::ivec2 SdlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

// Does nothing offscreen or when the state already matches. The flag changes only after SDL
// succeeds, so after a failed switch the next request is tried again.
void SdlWindow::SetFullscreen(bool fullscreen) {
    if (_offscreen || fullscreen == _fullscreen) return;
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(SdlError("RenderDevice: cannot switch full screen"));
        return;
    }
    _fullscreen = fullscreen;
}

void SdlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(_window, title.c_str()); }

// The scale is drawable over window size, or 1 if the window reports no size. With a 540x960
// window and a 1080x1920 drawable, the top-left unit (0, 0) becomes (1, 1919).
glm::vec2 SdlWindow::ToPixels(float windowX, float windowY) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    const glm::ivec2 d = DrawableSize();
    const float sx = ww > 0 ? static_cast<float>(d.x) / ww : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(d.y) / wh : 1.0f;
    // The centre of the pointed-at pixel, counted from the bottom.
    return {(windowX + 0.5f) * sx, static_cast<float>(d.y) - (windowY + 0.5f) * sy};
}

// A movement is a difference, so it takes the scale but neither the half-unit offset nor the
// drawable height. At a scale of 2, moving 3 right and 4 down gives (6, -8).
glm::vec2 SdlWindow::ToPixelDelta(float dx, float dy) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    const glm::ivec2 d = DrawableSize();
    const float sx = ww > 0 ? static_cast<float>(d.x) / ww : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(d.y) / wh : 1.0f;
    return {dx * sx, -dy * sy};
}

// Runs until SDL's queue is empty and leaves what `out` already holds in place. Cases that end in
// break reach the push_back at the bottom, while continue drops the event and polls the next one.
void SdlWindow::Pump(std::vector<WindowEvent>& out, bool f11TogglesFullscreen) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.type = WindowEventType::Quit;
                break;
            case SDL_WINDOWEVENT:
                // SDL sends SIZE_CHANGED for resizes by the user and by the program alike, so
                // switching full screen is covered too. The size reported is in drawable pixels,
                // not window units.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    ev.type = WindowEventType::Resized;
                    ev.size = DrawableSize();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    ev.type = WindowEventType::FocusGained;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    ev.type = WindowEventType::FocusLost;
                } else {
                    continue;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                ev.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
                ev.key = KeyFromSdl(e.key.keysym.sym);
                ev.repeat = e.key.repeat != 0;
                // Key repeats are ignored here, otherwise holding F11 would flip back and forth.
                // The key event itself is still passed on.
                if (f11TogglesFullscreen && ev.key == Key::F11 && e.type == SDL_KEYDOWN &&
                    !ev.repeat)
                    SetFullscreen(!_fullscreen);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                ev.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown
                                                        : WindowEventType::MouseUp;
                ev.button = e.button.button;
                ev.position =
                    ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                // SDL can make mouse events out of touches and marks them with this id. The flag
                // lets a reader tell them from a real mouse and avoid handling one touch twice.
                ev.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
                break;
            case SDL_MOUSEMOTION:
                ev.type = WindowEventType::MouseMove;
                ev.position =
                    ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                ev.delta = ToPixelDelta(static_cast<float>(e.motion.xrel),
                                        static_cast<float>(e.motion.yrel));
                ev.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
                break;
            case SDL_MOUSEWHEEL: {
                ev.type = WindowEventType::MouseWheel;
                // Systems with reversed scrolling mark the event as flipped. Multiplying by -1
                // undoes that, so a flipped -1 is reported as +1.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                ev.delta = glm::vec2(e.wheel.preciseX, e.wheel.preciseY) * flip;
                ev.fromTouch = e.wheel.which == SDL_TOUCH_MOUSEID;
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                ev.type = e.type == SDL_FINGERDOWN ? WindowEventType::TouchDown
                          : e.type == SDL_FINGERUP ? WindowEventType::TouchUp
                                                   : WindowEventType::TouchMove;
                // Finger coordinates come as fractions of the window from its top-left corner, so
                // they scale by the drawable directly. On a 540x960 drawable, y = 0.25 becomes
                // 0.75 * 960 = 720.
                const glm::vec2 d = DrawableSize();
                ev.id = static_cast<std::int64_t>(e.tfinger.fingerId);
                ev.position = {e.tfinger.x * d.x, (1.0f - e.tfinger.y) * d.y};
                ev.delta = {e.tfinger.dx * d.x, -e.tfinger.dy * d.y};
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: {
                // In this event `which` is a device index, while the removal, button and axis
                // events carry an instance id. The pad has to be opened to send input, and the id
                // reported below is the instance id, so it matches later events.
                SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
                if (!pad) continue;
                _gamepads.push_back(pad);
                ev.type = WindowEventType::GamepadAdded;
                ev.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                ev.type = WindowEventType::GamepadRemoved;
                ev.id = e.cdevice.which;
                auto it = std::find_if(_gamepads.begin(), _gamepads.end(), [&](void* p) {
                    auto* pad = static_cast<SDL_GameController*>(p);
                    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) ==
                           e.cdevice.which;
                });
                // A pad that could not be opened is not in the list. Its removal is still
                // reported, so readers must accept an id they never saw added.
                if (it != _gamepads.end()) {
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(*it));
                    _gamepads.erase(it);
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEventType::GamepadButtonDown
                                                             : WindowEventType::GamepadButtonUp;
                ev.id = e.cbutton.which;
                ev.gamepadButton = ButtonFromSdl(e.cbutton.button);
                break;
            case SDL_CONTROLLERAXISMOTION: {
                ev.type = WindowEventType::GamepadAxis;
                ev.id = e.caxis.which;
                ev.gamepadAxis = AxisFromSdl(e.caxis.axis);
                // SDL's axis runs from -32768 to 32767, so the lowest value divides to slightly
                // below -1 and is clamped. Triggers start at 0 and therefore give 0 to 1.
                float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
                // SDL's stick Y grows downward; ours grows upward like the screen.
                if (ev.gamepadAxis == GamepadAxis::LeftY || ev.gamepadAxis == GamepadAxis::RightY)
                    v = -v;
                ev.value = v;
                break;
            }
            default:
                continue;
        }
        out.push_back(ev);
    }
}

}  // namespace engine::render::detail

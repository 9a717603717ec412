#pragma once
// Internal to the renderer: the SDL window (visible or offscreen) with its OpenGL
// context, and the translation of SDL's events into WindowEvent. No SDL header here.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/window_event.h"

struct SDL_Window;

namespace engine::render {
struct DeviceConfig;
}

namespace engine::render::detail {

class SdlWindow {
  public:
    // Null with an error log line when SDL, the window or a GL 3.3 core context fail.
    static std::unique_ptr<SdlWindow> Open(const DeviceConfig& config);
    ~SdlWindow();

    void MakeCurrent();
    void Swap();
    glm::ivec2 DrawableSize() const;
    bool Fullscreen() const { return _fullscreen; }
    void SetFullscreen(bool fullscreen);
    void SetTitle(const std::string& title);

    // Appends translated events to `out`.
    void Pump(std::vector<WindowEvent>& out, bool f11TogglesFullscreen);

  private:
    SdlWindow() = default;
    glm::vec2 ToPixels(float windowX, float windowY) const;
    glm::vec2 ToPixelDelta(float dx, float dy) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    unsigned _subsystems = 0;
    bool _fullscreen = false;
    bool _offscreen = false;
    std::vector<void*> _gamepads;
};

// SDL key code to the renderer's Key (Unknown for keys the game has no name for).
Key KeyFromSdl(int sdlKeycode);

}  // namespace engine::render::detail

#pragma once
// The renderer: a window (or an invisible offscreen surface, or nothing at all) and
// the frame API the engine's camera, mesh-renderer, light and UI components feed.
//
// A frame is one or more passes followed by Present:
//
//   device->BeginFrame(params);          // camera, sky or clear, sun, fog, target
//   device->DrawMesh(mesh, material, m); // queued; opaque first, then blended back to front
//   device->DrawRect(...) / DrawText(...)// 2D overlay over the whole target, in order
//   device->EndFrame();                  // everything of the pass is drawn here
//   device->Present();                   // shows the screen and closes the frame's stats
//
// Main thread only. Meshes, materials, textures and the target handed to a pass must
// live until its EndFrame. Opaque meshes draw first, the sky fills what they left
// uncovered, then blended meshes and the overlay follow. After
// warm-up (first use of each mesh, texture and glyph) a steady frame allocates nothing.
//
// Modes:
//  - Window: an SDL2 window with an OpenGL 3.3 core context and vsync.
//  - Offscreen: SDL's offscreen video driver with EGL (Mesa llvmpipe on machines
//    without a GPU), for tests and tools; no display needed. Reads back like Window.
//  - Null: no GL at all; every call is a cheap no-op, yet the stats count what would
//    have been drawn. Headless runs use it.
#include <glm/mat4x4.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay_batcher.h"
#include "engine/render/render_stats.h"
#include "engine/render/render_target.h"
#include "engine/render/render_types.h"
#include "engine/render/texture.h"
#include "engine/render/window_event.h"

namespace engine::render {

enum class DeviceMode { Window, Offscreen, Null };

struct DeviceConfig {
    DeviceMode mode = DeviceMode::Window;
    std::string title = "Stunt Merge";
    int width = 540;  // portrait, like the phone the game was made for
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;
    // F11 in the window toggles full screen without the game having to ask.
    bool f11TogglesFullscreen = true;
    // Game controllers, hot-plugged, are read by windows; an offscreen device reads them
    // only when asked (a test plugging in a virtual pad), so a pad on the desk never
    // steers a test. Offscreen they are read without window focus.
    bool offscreenGamepads = false;
    // Null mode: nobody will ever look at these frames (a headless run). Each frame then
    // presents without building or drawing meshes, trails, particles or the UI's paint;
    // the UI still lays itself out whenever a pointer or the game asks where things are.
    bool unwatched = false;
};

class RenderDevice {
  public:
    // Null, with an error log line saying why, when a window or GL context cannot be
    // had (no display, no GL 3.3). The Null mode always succeeds.
    static std::unique_ptr<RenderDevice> Create(const DeviceConfig& config);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    DeviceMode Mode() const;
    // GL_RENDERER of the context ("null" for the null device).
    const std::string& RendererName() const;

    // Size of the screen's drawable in pixels (the configured size offscreen and null).
    glm::ivec2 DrawableSize() const;
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen();
    void SetTitle(const std::string& title);

    // Everything the window said since the last call (empty for Null). The span stays
    // valid until the next call. F11 and resizes are handled here as well as reported.
    std::span<const WindowEvent> PumpEvents();

    // Makes the GPU copy now rather than at the first draw (avoids a first-frame hitch).
    void Upload(const Mesh& mesh);
    void Upload(const Texture& texture);

    // --- one pass ---
    void BeginFrame(const FrameParams& params);
    void DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model);

    // 2D overlay: pixels from the target's lower-left corner, drawn after the pass's
    // meshes in call order. Colours multiply the texture.
    void DrawRect(const Rect& rect, const glm::vec4& color);
    void DrawImage(const Rect& rect, const Texture& texture, const Rect& uv = {0, 0, 1, 1},
                   const glm::vec4& color = glm::vec4(1.0f));
    // Any four corners (rotated images, gradients); texture null draws colour only.
    void DrawQuad(const std::array<OverlayVertex, 4>& corners, const Texture* texture);
    // Nested clip rects for the overlay: quads outside are cut away.
    void PushClipRect(const Rect& rect);
    void PopClipRect();
    // Draws text with its first line's baseline starting at `baseline`; '\n' starts a
    // new line one line height lower. Returns the pen position after the last glyph
    // (for a run of differently coloured text that follows on).
    glm::vec2 DrawText(Font& font, std::string_view utf8, glm::vec2 baseline, float pixelSize,
                       const glm::vec4& color);

    void EndFrame();
    // Shows the screen (swaps in Window mode) and starts the next frame's stats.
    void Present();
    // Waits until the GPU has finished all work sent so far (benchmarks).
    void Finish();

    // The screen's last drawn picture, after EndFrame and before Present. False on the
    // null device.
    bool ReadScreenPixels(Texture& into);

    // Counters of the frame in progress and of the last presented frame.
    const RenderStats& Stats() const;
    const RenderStats& LastFrameStats() const;

    // Camera pass currently open (after BeginFrame): its resolved viewport and size.
    const Viewport& CurrentViewport() const;

  private:
    struct Impl;
    explicit RenderDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine::render

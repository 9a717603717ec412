#pragma once
// Draws the scene every frame: each enabled Camera (in depth order) renders the mesh
// renderers on its culling layers, then overlays (the UI) draw on the screen. Owns the
// render device; a headless run uses the null device, so the same code runs there.
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/render/render_device.h"
#include "engine/render/window_event.h"

namespace engine {

class Camera;
class MeshRenderer;
class PassDrawer;
class RenderSettings;

struct OverlayDrawer {
    virtual ~OverlayDrawer() = default;
    virtual void DrawOverlay(render::RenderDevice& device, glm::ivec2 screenSize) = 0;
    virtual int OverlayOrder() const { return 0; }
};

class RenderSystem : public EngineSystem {
  public:
    // Makes the device and registers the system with the running engine.
    static RenderSystem& Install(const render::DeviceConfig& config);
    static RenderSystem* TryGet();
    // The installed system, or a null-device one made on first use.
    static RenderSystem& Get();

    explicit RenderSystem(std::unique_ptr<render::RenderDevice> device, bool unwatched = false);
    render::RenderDevice& device() { return *_device; }
    std::span<const render::WindowEvent> FrameEvents() const { return _events; }
    glm::ivec2 ScreenSize() const;
    // Frames are drawn (false for a null device nobody watches).
    bool Draws() const { return !_unwatched; }

    void AddOverlay(OverlayDrawer* drawer);
    void RemoveOverlay(OverlayDrawer* drawer);

    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    // Particle systems, trails: drawn in every camera pass after the mesh renderers.
    void Add(PassDrawer& d);
    void Remove(PassDrawer& d);
    void SetSettings(RenderSettings* s) { _settings = s; }
    RenderSettings* settings() const { return _settings; }
    // The look of the scene follows the settings enabled last; when those go, the ones
    // enabled before them take over again (a stage with its own light shown for a while).
    void EnableSettings(RenderSettings& s);
    void DisableSettings(RenderSettings& s);
    const std::vector<Camera*>& cameras() const { return _cameras; }

    void PollInput() override;
    void Render() override;
    // Renders one camera into its target now (the icon renderer and display copies use it).
    void RenderCamera(Camera& camera, bool withOverlays = false);

  private:
    void DrawScene(Camera& camera);
    std::unique_ptr<render::RenderDevice> _device;
    std::span<const render::WindowEvent> _events;
    std::vector<OverlayDrawer*> _overlays;
    std::vector<Camera*> _cameras;
    std::vector<Camera*> _sorted;
    std::vector<MeshRenderer*> _renderers;
    std::vector<PassDrawer*> _passDrawers;
    RenderSettings* _settings = nullptr;
    std::vector<RenderSettings*> _enabledSettings;
    bool _unwatched = false;
};

}  // namespace engine

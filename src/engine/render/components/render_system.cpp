/*
 * Keeps the lists of enabled cameras, renderers, pass drawers, overlays and settings, and draws a
 * frame from them through the render device. The lists hold plain pointers and own nothing, so
 * whatever registers must remove itself before it is destroyed. Render draws the render-target
 * cameras first, then the screen cameras by depth, with the overlays on top of the last one, and
 * presents once at the end. DrawScene opens a device frame and leaves it open; its caller adds
 * overlays if wanted and then ends it.
 */
#include "engine/render/components/render_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/pass_drawer.h"
#include "engine/render/components/render_settings.h"

namespace engine {

// _unwatched reads _device, so _device has to be declared before it in the class. The flag takes
// effect only on a Null device; with any other mode it stays false and Render draws normally.
RenderSystem::RenderSystem(std::unique_ptr<render::RenderDevice> device, bool unwatched)
    : _device(std::move(device)),
      _unwatched(unwatched && _device->Mode() == render::DeviceMode::Null) {
    _cameras.reserve(8);
    _sorted.reserve(8);
    _renderers.reserve(512);
    _passDrawers.reserve(256);
}

RenderSystem* RenderSystem::TryGet() {
    Engine* e = Engine::TryCurrent();
    return e ? e->FindSystem<RenderSystem>() : nullptr;
}

RenderSystem& RenderSystem::Install(const render::DeviceConfig& config) {
    auto device = render::RenderDevice::Create(config);
    if (!device) {
        // If the requested device cannot be created, the same configuration is tried again in Null
        // mode. The engine takes ownership of the resulting system.
        render::DeviceConfig fallback = config;
        fallback.mode = render::DeviceMode::Null;
        device = render::RenderDevice::Create(fallback);
    }
    return static_cast<RenderSystem&>(Engine::Current().OwnSystem(
        std::make_unique<RenderSystem>(std::move(device), config.unwatched)));
}

RenderSystem& RenderSystem::Get() {
    // Creates the system on first use, so components can register without an explicit Install.
    // Call Install first when a real device is wanted.
    if (auto* s = TryGet()) return *s;
    render::DeviceConfig c;
    c.mode = render::DeviceMode::Null;
    return Install(c);
}

glm::ivec2 RenderSystem::ScreenSize() const { return _device->DrawableSize(); }

void RenderSystem::AddOverlay(OverlayDrawer* d) {
    if (std::find(_overlays.begin(), _overlays.end(), d) == _overlays.end()) _overlays.push_back(d);
    // Lower orders are drawn first, and the stable sort keeps equal orders in the sequence they
    // were added.
    std::stable_sort(_overlays.begin(), _overlays.end(),
                     [](auto* a, auto* b) { return a->OverlayOrder() < b->OverlayOrder(); });
}
void RenderSystem::RemoveOverlay(OverlayDrawer* d) { std::erase(_overlays, d); }
void RenderSystem::EnableSettings(RenderSettings& s) {
    // Enabling again moves the entry to the end instead of listing it twice.
    std::erase(_enabledSettings, &s);
    _enabledSettings.push_back(&s);
    _settings = &s;
}
void RenderSystem::DisableSettings(RenderSettings& s) {
    std::erase(_enabledSettings, &s);
    // With A and then B enabled, disabling B brings A back, while disabling A leaves B in force.
    // When the list runs empty, frames use the FrameParams defaults.
    if (_settings == &s) _settings = _enabledSettings.empty() ? nullptr : _enabledSettings.back();
}
void RenderSystem::Add(Camera& c) {
    if (std::find(_cameras.begin(), _cameras.end(), &c) == _cameras.end()) _cameras.push_back(&c);
}
void RenderSystem::Remove(Camera& c) { std::erase(_cameras, &c); }
void RenderSystem::Add(MeshRenderer& r) {
    if (std::find(_renderers.begin(), _renderers.end(), &r) == _renderers.end())
        _renderers.push_back(&r);
}
void RenderSystem::Remove(MeshRenderer& r) { std::erase(_renderers, &r); }
void RenderSystem::Add(PassDrawer& d) {
    if (std::find(_passDrawers.begin(), _passDrawers.end(), &d) == _passDrawers.end())
        _passDrawers.push_back(&d);
}
void RenderSystem::Remove(PassDrawer& d) { std::erase(_passDrawers, &d); }

void RenderSystem::PollInput() {
    // Replaces the events of the previous poll, so they have to be read before the next one.
    _events = _device->PumpEvents();
    for (const auto& e : _events)
        if (e.type == render::WindowEventType::Quit) Engine::Current().RequestQuit();
}

void RenderSystem::DrawScene(Camera& camera) {
    render::FrameParams p;
    p.camera = camera.Params();
    p.target = camera.targetTexture.get();
    switch (camera.clearFlags) {
        case CameraClear::Sky:
            p.clear = render::ClearMode::Sky;
            break;
        case CameraClear::SolidColor:
            p.clear = render::ClearMode::Color;
            break;
        case CameraClear::DepthOnly:
            p.clear = render::ClearMode::DepthOnly;
            break;
        case CameraClear::Nothing:
            p.clear = render::ClearMode::Nothing;
            break;
    }
    p.clearColor = camera.backgroundColor;
    if (_settings) _settings->Apply(p);
    _device->BeginFrame(p);
    for (MeshRenderer* r : _renderers) {
        // Checked before the material is dereferenced: a renderer whose mesh was never set or
        // failed to load is skipped.
        if (!r->sharedMesh()) continue;
        const int layer = r->gameObject().layer;
        if (!(camera.cullingMask & (1u << layer))) continue;
        _device->DrawMesh(*r->sharedMesh(), r->sharedMaterial(),
                          r->transform().localToWorldMatrix());
    }
    // The loop walks the list directly, so a drawer must not add or remove drawers from within
    // DrawPass.
    for (PassDrawer* d : _passDrawers) d->DrawPass(*_device, camera);
}

// Draws one camera right away, regardless of depth order, and does not present.
void RenderSystem::RenderCamera(Camera& camera, bool withOverlays) {
    DrawScene(camera);
    if (withOverlays)
        for (auto* o : _overlays) o->DrawOverlay(*_device, ScreenSize());
    _device->EndFrame();
}

void RenderSystem::Render() {
    if (_unwatched) {
        _device->Present();
        return;
    }
    // Sorting a copy keeps the registration order intact for Camera::main, and assign reuses the
    // storage from earlier frames.
    _sorted.assign(_cameras.begin(), _cameras.end());
    // By depth, ties in the order the cameras came. An insertion sort: a handful of
    // cameras, and std::stable_sort would ask the heap for a buffer every frame.
    for (std::size_t i = 1; i < _sorted.size(); ++i)
        for (std::size_t j = i; j > 0 && _sorted[j]->depth < _sorted[j - 1]->depth; --j)
            std::swap(_sorted[j], _sorted[j - 1]);
    // Ends up as the screen camera with the highest depth, or the later registered one on a tie.
    // Drawing the overlays there puts them above every screen camera and draws them only once.
    Camera* lastScreen = nullptr;
    for (Camera* c : _sorted)
        if (!c->targetTexture) lastScreen = c;
    // Pictures first: the UI drawn over the screen shows render targets (a viewer's
    // car) as they are in this frame, whatever depth their cameras have.
    for (Camera* c : _sorted) {
        if (!c->targetTexture) continue;
        DrawScene(*c);
        _device->EndFrame();
    }
    for (Camera* c : _sorted) {
        if (c->targetTexture) continue;
        DrawScene(*c);
        // Overlays must come before EndFrame, while this camera's frame is still open.
        if (c == lastScreen)
            for (auto* o : _overlays) o->DrawOverlay(*_device, ScreenSize());
        _device->EndFrame();
    }
    if (!lastScreen) {
        // No camera on the screen: still clear it and draw the UI.
        render::FrameParams p;
        p.clear = render::ClearMode::Color;
        p.clearColor = {0.08f, 0.1f, 0.14f, 1.0f};
        _device->BeginFrame(p);
        for (auto* o : _overlays) o->DrawOverlay(*_device, ScreenSize());
        _device->EndFrame();
    }
    _device->Present();
}

}  // namespace engine

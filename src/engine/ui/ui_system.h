#pragma once
// Runs the UI: every frame it lays out and draws the enabled root canvases (over the
// 3D picture, after every camera) and routes this frame's pointer events to their
// elements right after the input is read, before any component's update. Enter and
// Escape press the topmost visible Submit / Back button. Registered with the running
// engine when the first canvas is enabled; it draws through the render system, so a
// run that wants a window or an offscreen device installs that render system first.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/input/input_listener.h"
#include "engine/render/components/render_system.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/pointer_router.h"

namespace engine {

class Canvas;
class GameObject;

class UISystem : public EngineSystem,
                 public OverlayDrawer,
                 public InputListener,
                 public UiHitTester {
  public:
    static UISystem& Get();
    static UISystem* TryGet();

    UISystem();
    ~UISystem() override;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return _canvases; }

    // The screen the UI is laid out for, in pixels.
    glm::vec2 ScreenSize() const;
    // Lays every canvas out now, without drawing (rect queries right after a change).
    void Layout();
    // The element under a screen point that would take a press (topmost raycast
    // target whose canvas groups block touches), or null.
    GameObject* Raycast(glm::vec2 screenPoint);
    bool IsPointerOverUI(glm::vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }
    // The press of this pointer went to a UI element.
    bool IsPointerCaptured(int pointerId) const { return _router.IsCaptured(pointerId); }
    // Graphics drawn in the last drawn frame.
    int drawnGraphics() const { return _drawnGraphics; }

    // OverlayDrawer: drawn after every camera, over the picture.
    void DrawOverlay(render::RenderDevice& device, glm::ivec2 screenSize) override;
    int OverlayOrder() const override { return 1000; }
    // InputListener: this frame's pointer events and keys.
    void OnInputFrame(InputSystem& input) override;

  private:
    // UiHitTester, for the router only: its hit list is trusted within one routing pass.
    const UiHit* HitTop(glm::vec2 screenPoint) override;
    void Invalidate() override { _fresh = false; }
    void SortCanvases();
    void PressShortcut(int shortcut);

    std::vector<Canvas*> _canvases;  // in the order they were enabled
    std::vector<Canvas*> _sorted;    // drawing order
    CanvasWalker _walker;
    PointerRouter _router;
    bool _fresh = false;  // the walker's hit list matches the screen as it is now
    int _drawnGraphics = 0;
    bool _inputListening = false;
};

}  // namespace engine

#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_painter.h"

namespace engine {
namespace {
UISystem* g_cached = nullptr;
Engine* g_cachedEngine = nullptr;
}  // namespace

UISystem& UISystem::Get() {
    if (UISystem* s = TryGet()) return *s;
    Engine& e = Engine::Current();
    // We draw through the render system (a null one is made when the run installed none)
    // and hear the pointer through the input system.
    RenderSystem& render = RenderSystem::Get();
    InputSystem& input = InputSystem::Get();
    auto* s = static_cast<UISystem*>(&e.OwnSystem(std::make_unique<UISystem>()));
    render.AddOverlay(s);
    input.AddListener(s);
    s->_inputListening = true;
    g_cached = s;
    g_cachedEngine = &e;
    return *s;
}

UISystem* UISystem::TryGet() {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    if (g_cached && g_cachedEngine == e) return g_cached;
    UISystem* s = e->FindSystem<UISystem>();
    if (s) {
        g_cached = s;
        g_cachedEngine = e;
    }
    return s;
}

UISystem::UISystem() : _router(*this) {
    _canvases.reserve(16);
    _sorted.reserve(16);
}

UISystem::~UISystem() {
    if (g_cached == this) g_cached = nullptr;
    if (auto* r = RenderSystem::TryGet()) r->RemoveOverlay(this);
    if (_inputListening)
        if (auto* i = InputSystem::TryGet()) i->RemoveListener(this);
}

void UISystem::Add(Canvas& c) {
    if (std::find(_canvases.begin(), _canvases.end(), &c) == _canvases.end())
        _canvases.push_back(&c);
    _fresh = false;
}

void UISystem::Remove(Canvas& c) {
    std::erase(_canvases, &c);
    std::erase(_sorted, &c);
    _fresh = false;
}

glm::vec2 UISystem::ScreenSize() const {
    if (auto* r = RenderSystem::TryGet()) return glm::vec2(r->ScreenSize());
    return {1080.0f, 1920.0f};
}

void UISystem::SortCanvases() {
    // Insertion sort: stable, and no scratch buffer as std::stable_sort would take.
    _sorted.assign(_canvases.begin(), _canvases.end());
    for (std::size_t i = 1; i < _sorted.size(); ++i) {
        Canvas* c = _sorted[i];
        std::size_t j = i;
        for (; j > 0 && _sorted[j - 1]->sortOrder > c->sortOrder; --j) _sorted[j] = _sorted[j - 1];
        _sorted[j] = c;
    }
}

void UISystem::Layout() {
    SortCanvases();
    _walker.Run(_sorted, ScreenSize(), nullptr);
    _fresh = true;
}

const UiHit* UISystem::HitTop(glm::vec2 p) {
    if (!_fresh) Layout();
    const auto hits = _walker.hits();
    for (std::size_t i = hits.size(); i-- > 0;)
        if (hits[i].rect->ContainsScreenPoint(p)) return &hits[i];
    return nullptr;
}

GameObject* UISystem::Raycast(glm::vec2 p) {
    // Always laid out afresh: the caller may have changed (or destroyed) UI since.
    _fresh = false;
    const UiHit* hit = HitTop(p);
    _fresh = false;
    return hit ? &hit->graphic->gameObject() : nullptr;
}

void UISystem::DrawOverlay(render::RenderDevice& device, glm::ivec2 screenSize) {
    SortCanvases();
    UiPainter painter(device);
    _walker.Run(_sorted, glm::vec2(screenSize), &painter);
    _drawnGraphics = _walker.drawnGraphics();
    _fresh = false;  // the hit list is only trusted within one routing pass
}

void UISystem::OnInputFrame(InputSystem& input) {
    // The frame's scene changes (loads, destroys) happened since the last layout.
    _fresh = false;
    for (const PointerEvent& e : input.PointerEvents()) _router.Handle(e);
    if (input.SubmitPressed()) PressShortcut(static_cast<int>(ButtonShortcut::Submit));
    if (input.BackPressed()) PressShortcut(static_cast<int>(ButtonShortcut::Back));
    _fresh = false;  // game code runs next and may change the screen
}

void UISystem::PressShortcut(int shortcut) {
    if (!_fresh) Layout();
    const auto buttons = _walker.shortcutButtons();
    for (std::size_t i = buttons.size(); i-- > 0;) {
        Button* b = buttons[i];
        if (static_cast<int>(b->shortcut) != shortcut || !b->IsInteractable()) continue;
        // Only a button the player can see and reach: nothing covers its centre.
        const UiHit* hit = HitTop(b->gameObject().GetComponent<RectTransform>()->ScreenCenter());
        GameObject* top = hit ? &hit->graphic->gameObject() : nullptr;
        if (!top || !top->transform().IsChildOf(b->transform())) continue;
        b->Press();
        _fresh = false;
        return;
    }
}

}  // namespace engine

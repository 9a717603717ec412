/*
 * Gives each press a record of the element hit and the nearest handler of each kind, then sends
 * later moves and the release to those recorded handlers instead of searching again. Handlers may
 * change the screen, so each is checked for being alive and enabled just before its call, and the
 * hit tester is invalidated after it. A press that hits no element is recorded too, with no
 * handlers in it.
 */
#include "engine/ui/pointer_router.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

template <typename Handler>
Component* PointerRouter::FindHandler(GameObject& from) {
    // The search starts on the element itself and climbs to the root. Handlers that are disabled
    // or inactive are passed over, so one further up can take the event.
    for (Transform* t = &from.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

// The template's body is in this source file, so other files can link only against the handler
// types instantiated here; a new handler type needs its own line.
template Component* PointerRouter::FindHandler<IPointerDownHandler>(GameObject&);
template Component* PointerRouter::FindHandler<IDragHandler>(GameObject&);
template Component* PointerRouter::FindHandler<IPointerUpHandler>(GameObject&);
template Component* PointerRouter::FindHandler<IPointerClickHandler>(GameObject&);

namespace {
// The handler if it is still there and listening.
template <typename Handler>
Handler* Live(const Ref<Component>& c) {
    Component* p = c.Get();
    return p && p->isActiveAndEnabled() ? dynamic_cast<Handler*>(p) : nullptr;
}
}  // namespace

PointerRouter::PointerRouter(UiHitTester& tester) : _tester(tester) { _presses.reserve(10); }

PointerRouter::Press* PointerRouter::Find(int id) {
    for (Press& p : _presses)
        if (p.id == id) return &p;
    return nullptr;
}

// False both for an unknown pointer and for one whose press hit no UI element.
bool PointerRouter::IsCaptured(int id) const {
    for (const Press& p : _presses)
        if (p.id == id) return static_cast<bool>(p.pressed);
    return false;
}

void PointerRouter::Handle(const PointerEvent& e) {
    switch (e.phase) {
        case PointerPhase::Down:
            Down(e);
            break;
        case PointerPhase::Move:
            Move(e);
            break;
        case PointerPhase::Up:
            Up(e);
            break;
    }
}

void PointerRouter::Down(const PointerEvent& e) {
    // A second down with the same id replaces the old press, so Find has at most one record to
    // return; the old handlers get no release.
    std::erase_if(_presses, [&](const Press& p) { return p.id == e.id; });
    Press press;
    press.id = e.id;
    press.pressPosition = e.position;
    if (const UiHit* hit = _tester.HitTop(e.position)) {
        GameObject& o = hit->graphic->gameObject();
        // The element is recorded even if no handler is found, so a plain panel that was hit still
        // captures the pointer.
        press.pressed = &o;
        press.down = FindHandler<IPointerDownHandler>(o);
        press.drag = FindHandler<IDragHandler>(o);
        press.up = FindHandler<IPointerUpHandler>(o);
        press.click = FindHandler<IPointerClickHandler>(o);
        press.canvasScale = hit->canvas ? hit->canvas->scale() : 1.0f;
    }
    // Stored before the handler runs, so the handler already finds the pointer captured. Below,
    // only the local copy is read, since a handler may change the list.
    _presses.push_back(press);
    if (auto* h = Live<IPointerDownHandler>(press.down)) {
        PointerEventData d{e.id,       e.position,        {},
                           e.position, press.canvasScale, press.pressed.Get()};
        h->OnPointerDown(d);
        _tester.Invalidate();
    }
}

void PointerRouter::Move(const PointerEvent& e) {
    Press* p = Find(e.id);
    // A move without a recorded press, such as after Clear, is ignored.
    if (!p) return;
    if (auto* h = Live<IDragHandler>(p->drag)) {
        PointerEventData d{e.id,           e.position,      e.delta, p->pressPosition,
                           p->canvasScale, p->pressed.Get()};
        h->OnDrag(d);
        _tester.Invalidate();
    }
}

void PointerRouter::Up(const PointerEvent& e) {
    Press* found = Find(e.id);
    if (!found) return;
    const Press p = *found;  // handlers may press again with this id
    std::erase_if(_presses, [&](const Press& q) { return q.id == e.id; });
    PointerEventData d{e.id, e.position, {}, p.pressPosition, p.canvasScale, p.pressed.Get()};
    if (auto* h = Live<IPointerUpHandler>(p.up)) {
        h->OnPointerUp(d);
        _tester.Invalidate();
    }
    // Looked up after the up handler has run, since that call may have disabled or destroyed the
    // click handler.
    auto* click = Live<IPointerClickHandler>(p.click);
    if (!click) return;
    // A click needs the release over the same click handler that took the press.
    const UiHit* hit = _tester.HitTop(e.position);
    // Handlers are compared, not elements: a press on a button's label and a release on its
    // background still click when both lead up to the same handler.
    if (!hit || FindHandler<IPointerClickHandler>(hit->graphic->gameObject()) != p.click.Get())
        return;
    click->OnPointerClick(d);
    _tester.Invalidate();
}

}  // namespace engine

#pragma once
// Turns the frame's pointer downs, moves and ups into handler calls on UI components
// (see pointer_handlers.h for who gets what). Each pointer keeps the components that
// took its press until it is lifted; they are held by Ref, so a handler destroyed
// meanwhile is simply skipped.
#include <vector>

#include "engine/core/ref.h"
#include "engine/input/pointer.h"
#include "engine/ui/canvas_walker.h"

namespace engine {

class Component;
class GameObject;

// What the router asks of the UI: the topmost hit at a point, laid out fresh after
// handlers may have changed the screen.
class UiHitTester {
  public:
    virtual ~UiHitTester() = default;
    virtual const UiHit* HitTop(glm::vec2 screenPoint) = 0;
    // Handlers ran: the next hit test lays the screen out again first.
    virtual void Invalidate() = 0;
};

class PointerRouter {
  public:
    explicit PointerRouter(UiHitTester& tester);
    void Handle(const PointerEvent& event);
    // A UI element under the press took this pointer (the game leaves it alone).
    bool IsCaptured(int pointerId) const;
    // Forgets every press without telling anyone (the screen went away).
    void Clear() { _presses.clear(); }

    template <typename Handler>
    static Component* FindHandler(GameObject& from);

  private:
    struct Press {
        int id = 0;
        Ref<GameObject> pressed;
        Ref<Component> down, drag, up, click;
        glm::vec2 pressPosition{0.0f};
        float canvasScale = 1.0f;
    };
    Press* Find(int id);
    void Down(const PointerEvent& e);
    void Move(const PointerEvent& e);
    void Up(const PointerEvent& e);

    UiHitTester& _tester;
    std::vector<Press> _presses;
};

}  // namespace engine

#pragma once
// A pressable control: a press and a release over it, while it is usable, raise
// onClick. A button can also stand for a key: the screen's main button answers Enter
// (Submit) and its way out answers Escape (Back); when several visible buttons answer
// the same key, the topmost one takes it.
#include "engine/base/event.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class ButtonShortcut { None = 0, Submit = 1, Back = 2 };

class Button : public Selectable, public IPointerClickHandler {
    SM_COMPONENT(Button, Selectable)
  public:
    ButtonShortcut shortcut = ButtonShortcut::None;
    Event<> onClick;
    // Raised after the onClick of any button: what every press does alike (the click
    // sound) hangs here once instead of on each button.
    static inline Event<Button&> AnyClicked;

    void OnPointerClick(const PointerEventData& e) override;
    // Clicks it as the player would (keys, tutorials): only while it is usable.
    // Returns whether it clicked.
    bool Press();
};

}  // namespace engine

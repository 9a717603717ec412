/*
 * Pointer clicks and direct calls share one usability check, then raise onClick before AnyClicked.
 */
#include "engine/ui/button.h"

namespace engine {

SM_DEFINE_COMPONENT(Button) { f("shortcut", &Button::shortcut); }

void Button::OnPointerClick(const PointerEventData&) { Press(); }

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Raise();
    AnyClicked.Raise(*this);
    return true;
}

}  // namespace engine

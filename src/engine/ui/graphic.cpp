/*
 * Registers a graphic's editable fields and ensures its object has a RectTransform.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"

namespace engine {

SM_DEFINE_COMPONENT(Graphic) {
    f("color", &Graphic::color);
    f("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() { RectTransform::Of(gameObject()); }

}  // namespace engine

/*
 * Tracks whether a control is held down and turns that, together with its usability, into a tint
 * or a replacement sprite on a target graphic. Pointer handlers only set or clear the pressed
 * flag; the look changes when RefreshState runs. The last applied transition is remembered so that
 * its effect can be removed when another is chosen.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {

SM_DEFINE_COMPONENT(Selectable) {
    f("interactable", &Selectable::_interactable);
    f("transition", &Selectable::transition);
    f("normalColor", &Selectable::normalColor);
    f("pressedColor", &Selectable::pressedColor);
    f("disabledColor", &Selectable::disabledColor);
    f("targetGraphic", &Selectable::targetGraphic);
    f("pressedSprite", &Selectable::_pressedSprite);
    f("disabledSprite", &Selectable::_disabledSprite);
}

void Selectable::Awake() {
    RectTransform::Of(gameObject());
    const std::string user = TypeName(*this) + " on \"" + gameObject().name + "\"";
    // A sprite already set from code is kept; the path is loaded only when there is none.
    if (!_pressedImage && !_pressedSprite.empty())
        _pressedImage = Sprite::Load(_pressedSprite, glm::vec4(0.0f), user);
    if (!_disabledImage && !_disabledSprite.empty())
        _disabledImage = Sprite::Load(_disabledSprite, glm::vec4(0.0f), user);
}

// Without this, a control disabled while held would still count as pressed when enabled again.
void Selectable::OnDisable() { _pressed = false; }

void Selectable::SetPressedSprite(const std::string& path) {
    _pressedSprite = path;
    _pressedImage =
        Sprite::Load(path, glm::vec4(0.0f), "Selectable on \"" + gameObject().name + "\"");
}
void Selectable::SetDisabledSprite(const std::string& path) {
    _disabledSprite = path;
    _disabledImage =
        Sprite::Load(path, glm::vec4(0.0f), "Selectable on \"" + gameObject().name + "\"");
}

// Asks the canvas groups itself, so input can be checked outside the layout pass, which hands
// RefreshState their answer.
bool Selectable::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && CanvasGroup::StateAt(gameObject()).interactable;
}

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) _pressed = true;
}

// Clears unconditionally, so a control that became unusable during the press is still released.
void Selectable::OnPointerUp(const PointerEventData&) { _pressed = false; }

void Selectable::RefreshState(bool groupsInteractable) {
    Graphic* g = target();
    if (!g) return;
    const bool usable = _interactable && groupsInteractable;
    // Null when the target is not an Image; sprite swap then shows nothing.
    auto* image = ComponentAs<Image>(g);
    // Leaving a transition takes off what it put on the target.
    if (_shown != transition) {
        if (_shown == Transition::ColorTint) g->SetTint(glm::vec4(1.0f));
        if (_shown == Transition::SpriteSwap && image) image->SetOverrideSprite(nullptr);
        _shown = transition;
    }
    switch (transition) {
        case Transition::None:
            break;
        case Transition::ColorTint:
            // Disabled wins over pressed, so a held control that becomes unusable looks disabled
            // at once.
            g->SetTint(!usable ? disabledColor : _pressed ? pressedColor : normalColor);
            break;
        case Transition::SpriteSwap:
            if (!image) break;
            // A state without its own sprite removes the override: an unusable control with no
            // disabled sprite shows the image's normal one, even while held.
            if (!usable && _disabledImage)
                image->SetOverrideSprite(&_disabledImage);
            else if (usable && _pressed && _pressedImage)
                image->SetOverrideSprite(&_pressedImage);
            else
                image->SetOverrideSprite(nullptr);
            break;
    }
}

}  // namespace engine

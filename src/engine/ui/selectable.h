#pragma once
// The shared behaviour of controls the player presses (buttons, sliders, drop-downs):
// whether they can be used now, and how they look when normal, pressed or disabled.
// A control is usable when it is interactable itself and every canvas group above it
// is. Colour tint multiplies the target graphic's colour; sprite swap shows another
// sprite on the target image.
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
    SM_COMPONENT(Selectable, Component)
  public:
    void Awake() override;
    void OnDisable() override;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, and allowed by every canvas group above.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The graphic that shows the state; the Graphic on the same object when unset.
    Ref<Graphic> targetGraphic;
    void SetPressedSprite(const std::string& resourcePath);
    void SetDisabledSprite(const std::string& resourcePath);
    void SetPressedSprite(Sprite sprite) { _pressedImage = std::move(sprite); }
    void SetDisabledSprite(Sprite sprite) { _disabledImage = std::move(sprite); }
    void SetTransition(Transition t) { transition = t; }

    // A pointer holds it down now.
    bool isPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    // The layout pass: shows the current state (groupsInteractable is what the canvas
    // groups above said this frame).
    virtual void RefreshState(bool groupsInteractable);
    Graphic* target() const;

  protected:
    bool _interactable = true;
    bool _pressed = false;

  private:
    std::string _pressedSprite;
    std::string _disabledSprite;
    Sprite _pressedImage;
    Sprite _disabledImage;
    Transition _shown = Transition::None;  // what the target currently wears
};

}  // namespace engine

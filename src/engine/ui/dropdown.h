#pragma once
// A choice among text options (the debug panel's level picker). A click opens the
// list of options under it, on top of every other canvas, with a see-through cover
// over the rest of the screen; picking an option sets the value and closes the list,
// a press anywhere else just closes it. The caption label shows the chosen option.
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
    SM_COMPONENT(Dropdown, Selectable)
  public:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::vector<std::string> options;
    Ref<Text> captionText;
    float itemHeight = 90.0f;  // canvas units
    float fontSize = 40.0f;
    glm::vec4 listColor{0.16f, 0.17f, 0.22f, 0.97f};
    glm::vec4 selectedColor{0.27f, 0.45f, 0.85f, 1.0f};
    glm::vec4 textColor{1.0f};
    Event<int> onValueChanged;

    int value() const { return _value; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void SetOptions(std::vector<std::string> newOptions);
    void RefreshShownValue();

    bool isExpanded() const { return static_cast<bool>(_list); }
    void Show();
    void Hide();
    // The open list's option object for index i (tests and the autopilot find it).
    GameObject* ListItem(int index) const;

    void OnPointerClick(const PointerEventData& e) override;

  private:
    friend class DropdownItem;
    void Pick(int index);
    int Clamp(int v) const;
    int _value = 0;
    Ref<GameObject> _list;
};

// An option row of an open list (index >= 0) or the cover around it (index -1).
class DropdownItem : public Component, public IPointerClickHandler {
    SM_COMPONENT(DropdownItem, Component)
  public:
    Ref<Dropdown> owner;
    int index = -1;
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine

/*
 * Opens a list by building a separate root canvas with a cover and one row per option, and
 * destroys it on closing. Row and cover clicks reach Pick through DropdownItem; Pick closes the
 * list, then sets the value, which updates the caption and raises onValueChanged if it moved.
 * _list doubles as the open flag. _value must be a valid index into options before the caption is
 * refreshed, so the setters clamp first.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

SM_DEFINE_COMPONENT(Dropdown) {
    f("options", &Dropdown::options);
    f("value", &Dropdown::_value);
    f("captionText", &Dropdown::captionText);
    f("itemHeight", &Dropdown::itemHeight);
    f("fontSize", &Dropdown::fontSize);
    f("listColor", &Dropdown::listColor);
    f("selectedColor", &Dropdown::selectedColor);
    f("textColor", &Dropdown::textColor);
}
SM_DEFINE_COMPONENT(DropdownItem) {}

void DropdownItem::OnPointerClick(const PointerEventData&) {
    if (Dropdown* d = owner.Get()) d->Pick(index);
}

void Dropdown::Awake() {
    Selectable::Awake();
    // The registered field writes _value directly, so it may lie outside options until now.
    _value = Clamp(_value);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list is not a child of the dropdown, so it would stay on screen without this.
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

int Dropdown::Clamp(int v) const {
    // std::clamp needs a low bound no higher than the high one; no options would give 0 and -1.
    if (options.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int v) {
    _value = Clamp(v);
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    const int before = _value;
    SetValueWithoutNotify(v);
    if (_value != before) onValueChanged.Raise(_value);
}

// Fewer options can move the value: 4 becomes 2 when three are left. That happens without raising
// onValueChanged.
void Dropdown::SetOptions(std::vector<std::string> newOptions) {
    options = std::move(newOptions);
    _value = Clamp(_value);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* t = captionText.Get())
        t->SetText(options.empty() ? std::string_view()
                                   : std::string_view(options[static_cast<std::size_t>(_value)]));
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Pick(int index) {
    Hide();
    // The cover's -1 stops here; Clamp would otherwise turn it into option 0.
    if (index >= 0) SetValue(index);
}

GameObject* Dropdown::ListItem(int index) const {
    GameObject* list = _list.Get();
    if (!list) return nullptr;
    // The path has to match the names Show gives the list and its rows.
    Transform* t = list->transform().Find("List/Item " + std::to_string(index));
    return t ? &t->gameObject() : nullptr;
}

void Dropdown::Hide() {
    if (GameObject* list = _list.Get()) Destroy(list);
    _list.Reset();
}

void Dropdown::Show() {
    if (isExpanded() || options.empty()) return;
    RectTransform& self = RectTransform::Of(gameObject());
    const render::Rect at = self.ScreenRect();
    Canvas* own = self.canvas();

    // Its own root canvas, above every other, scaled like the dropdown's.
    GameObject* root = GameObject::Create("Dropdown List", gameObject().scene());
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortOrder = 30000;
    if (own) {
        canvas->scaleMode = own->scaleMode;
        canvas->matchMode = own->matchMode;
        canvas->referenceResolution = own->referenceResolution;
        canvas->matchWidthOrHeight = own->matchWidthOrHeight;
        canvas->scaleFactor = own->scaleFactor;
        // No layout pass has reached the new canvas yet, and its scale is needed below to turn
        // pixels into canvas units.
        canvas->Refresh();
    }
    const float scale = canvas->scale();
    _list = root;

    const auto make = [&](const char* name, GameObject* parent) {
        GameObject* o = GameObject::Create(name, gameObject().scene());
        o->transform().SetParent(&parent->transform(), false);
        return o;
    };
    GameObject* cover = make("Cover", root);
    RectTransform::Of(*cover).StretchToParent();
    // Fully transparent, but still a raycast target, so it catches presses outside the list.
    cover->AddComponent<Image>()->color = glm::vec4(0.0f);
    auto* coverItem = cover->AddComponent<DropdownItem>();
    coverItem->owner = this;

    GameObject* list = make("List", root);
    RectTransform& lr = RectTransform::Of(*list);
    const float width = at.width / scale;
    const float height = itemHeight * static_cast<float>(options.size());
    lr.SetSizeDelta({width, height});
    // Below the dropdown, or above it when the screen ends first.
    const bool below = at.y - height * scale >= 0.0f;
    // The pivot is the list corner that touches the dropdown. Five rows of 90 at scale 0.5 are 225
    // pixels tall: with the dropdown at y 300 that leaves 75 and the list opens below, while at y
    // 200 it would end at -25, so it opens above.
    lr.SetPivot({0.0f, below ? 1.0f : 0.0f});
    lr.SetScreenPosition({at.x, below ? at.y : at.y + at.height});
    list->AddComponent<Image>()->color = listColor;

    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject* item = make("Item", list);
        item->name = "Item " + std::to_string(i);
        RectTransform& ir = RectTransform::Of(*item);
        // Anchored along the list's top edge at full width; with itemHeight 90, row 2 sits at
        // -180.
        ir.SetAnchors({0, 1}, {1, 1});
        ir.SetPivot({0.5f, 1.0f});
        ir.SetSizeDelta({0, itemHeight});
        ir.SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        auto* bg = item->AddComponent<Image>();
        bg->color = static_cast<int>(i) == _value ? selectedColor : glm::vec4(0.0f);
        auto* handler = item->AddComponent<DropdownItem>();
        handler->owner = this;
        handler->index = static_cast<int>(i);
        GameObject* label = make("Label", item);
        RectTransform& tr = RectTransform::Of(*label);
        tr.StretchToParent();
        tr.SetSizeDelta({-40, 0});
        auto* text = label->AddComponent<Text>();
        text->fontSize = fontSize;
        text->color = textColor;
        text->alignment = TextAnchor::MiddleLeft;
        text->richText = false;
        text->SetText(options[i]);
    }
}

}  // namespace engine

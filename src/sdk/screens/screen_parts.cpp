/*
 * Builds the objects of a service screen in code, from the root canvas down. Element creates and
 * places each object below the root, and Panel, Label and TextButton add their components to what
 * it returns. A parent must therefore exist before its children, which are created in its scene.
 * No state is kept between calls.
 */
#include "sdk/screens/screen_parts.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace sdk::screens {

namespace {
constexpr const char* Rounded = "Sprites/UI/Rounded";
}

engine::GameObject& MakeServiceScreen(const std::string& name, const glm::vec4& backdrop) {
    engine::GameObject* root = engine::GameObject::Create(name);
    // Done before the backdrop is added, because Element reads the parent's scene at the moment it
    // creates a child.
    engine::Engine::Current().DontDestroyOnLoad(*root);
    root->AddComponent<engine::Canvas>()->sortOrder = ServiceScreenSortOrder;
    Panel("Backdrop", *root, {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, backdrop);
    return *root;
}

engine::GameObject& Element(const std::string& name, engine::GameObject& parent,
                            const Place& place) {
    engine::GameObject* o = engine::GameObject::Create(name, parent.scene());
    o->transform().SetParent(&parent.transform(), false);
    engine::RectTransform& r = engine::RectTransform::Of(*o);
    r.SetAnchors(place.anchorMin, place.anchorMax);
    // The size is added to the span between the anchors: anchors 0 to 1 with size 0 fill the
    // parent, while Place's defaults, both anchors at 0.5, give a 100 x 100 box at its centre.
    r.SetSizeDelta(place.size);
    r.SetAnchoredPosition(place.position);
    return *o;
}

engine::GameObject& Panel(const std::string& name, engine::GameObject& parent, const Place& place,
                          const glm::vec4& color) {
    engine::GameObject& o = Element(name, parent, place);
    o.AddComponent<engine::Image>()->color = color;
    return o;
}

engine::Text& Label(const std::string& name, engine::GameObject& parent, const Place& place,
                    const std::string& text, float fontSize, engine::TextAnchor alignment,
                    const glm::vec4& color) {
    auto* label = Element(name, parent, place).AddComponent<engine::Text>();
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    // A caption covers its whole button, so it must not take the touches meant for it.
    label->raycastTarget = false;
    label->SetText(text);
    return *label;
}

engine::Button& TextButton(const std::string& name, engine::GameObject& parent, const Place& place,
                           const std::string& caption, const glm::vec4& color, float fontSize) {
    engine::GameObject& o = Element(name, parent, place);
    auto* image = o.AddComponent<engine::Image>();
    image->color = color;
    image->SetSprite(Rounded);
    image->type = engine::ImageType::Sliced;
    // The same border on all four sides keeps the rounded corners unstretched at any button size.
    image->border = glm::vec4(22.0f);
    auto* button = o.AddComponent<engine::Button>();
    Label("Label", o, {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, caption, fontSize);
    return *button;
}

}  // namespace sdk::screens

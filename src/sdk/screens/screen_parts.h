#pragma once
// Building blocks for the screens the outside services draw over the game (an ad, the
// consent screens). Those services bring their own screens, so they are put together
// in code rather than read from the game's layouts. Units are canvas units of the
// 1080 x 1920 reference screen.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/render/text_anchor.h"

namespace engine {
class GameObject;
class Button;
class Text;
}  // namespace engine

namespace sdk::screens {

// Service screens sit above every screen of the game.
constexpr int ServiceScreenSortOrder = 10000;

struct Place {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

// A root canvas that survives scene loads, with a full-screen backdrop that takes
// every touch so nothing under it can be pressed.
engine::GameObject& MakeServiceScreen(const std::string& name, const glm::vec4& backdrop);
engine::GameObject& Element(const std::string& name, engine::GameObject& parent,
                            const Place& place);
engine::GameObject& Panel(const std::string& name, engine::GameObject& parent, const Place& place,
                          const glm::vec4& color);
engine::Text& Label(const std::string& name, engine::GameObject& parent, const Place& place,
                    const std::string& text, float fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    const glm::vec4& color = glm::vec4(1.0f));
// A rounded button with a caption; its object carries `name` (the autopilot finds it).
engine::Button& TextButton(const std::string& name, engine::GameObject& parent, const Place& place,
                           const std::string& caption, const glm::vec4& color,
                           float fontSize = 56.0f);

}  // namespace sdk::screens

#pragma once
// The short-lived "+points" label of a one-off trick: a copy of the panel's template
// that pops up where the trick happened, rises while it fades, and removes itself once
// it has faded out. A springboard jump shows green and waits a moment before it goes;
// a wreck shows yellow and drifts away at once, more slowly.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/canvas_group.h"
#include "game/tricks/car_trick_manager.h"

namespace SimpleTrickPopup {

inline constexpr float PopTime = 0.2f;
inline constexpr glm::vec4 SpringboardColor{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr float SpringboardHold = 0.5f;  // real time
inline constexpr float SpringboardRise = 100.0f;
inline constexpr float SpringboardFadeTime = 0.3f;
inline constexpr glm::vec4 WreckageColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr float WreckageRise = 200.0f;
inline constexpr float WreckageFadeTime = 1.0f;

// Copies `templateGroup` under `panel`, places the copy at `screenPosition` (pixels)
// and plays it out. Returns the copy.
GameObject* Spawn(const engine::CanvasGroup& templateGroup, Transform& panel,
                  glm::vec2 screenPosition, CarTrickManager::SimpleTrickType type, int points);

}  // namespace SimpleTrickPopup

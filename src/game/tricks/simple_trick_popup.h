#pragma once
// The short-lived "+points" label of a one-off trick: a copy of the panel's template
// that pops up where the trick happened, rises while it fades, and goes once it has
// faded out (back to the panel's stock of copies, for the next trick). A springboard jump shows
// green and waits a moment before it goes; a wreck shows yellow and drifts away at once, more
// slowly.
#include "engine/base/maths.h"
#include "engine/ui/canvas_group.h"
#include "game/tricks/car_trick_manager.h"
#include "game/tricks/simple_trick_popup_pool.h"

namespace SimpleTrickPopup {

inline constexpr float PopTime = 0.2f;
inline constexpr glm::vec4 SpringboardColor{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr float SpringboardHold = 0.5f;  // real time
inline constexpr float SpringboardRise = 100.0f;
inline constexpr float SpringboardFadeTime = 0.3f;
inline constexpr glm::vec4 WreckageColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr float WreckageRise = 200.0f;
inline constexpr float WreckageFadeTime = 1.0f;

// Takes a copy of `templateGroup` under `panel` from `pool`, places it at
// `screenPosition` (pixels) and plays it out. Returns the copy.
GameObject* Spawn(SimpleTrickPopupPool& pool, const engine::CanvasGroup& templateGroup,
                  Transform& panel, glm::vec2 screenPosition, CarTrickManager::SimpleTrickType type,
                  int points);

}  // namespace SimpleTrickPopup

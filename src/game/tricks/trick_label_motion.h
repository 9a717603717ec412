#pragma once
// How the trick labels move: a long-trick label slides in and fades up when a drift or
// a jump is shown and drifts off fading when it is hidden; its number pulses as the
// score grows and shrinks a little when the trick ends. The slide and the size are
// separate tweens, so a pulse right after the label appears does not stop its slide.
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace TrickLabelMotion {

inline constexpr float ShowTime = 0.1f;
inline constexpr float HideTime = 0.3f;
inline constexpr float ShownHeight = 0.0f;
inline constexpr float HiddenHeight = 100.0f;
inline constexpr float ShownScale = 1.1f;
inline constexpr float PulseScale = 1.15f;
inline constexpr float PulseTime = 0.2f;
inline constexpr float TimeoutScale = 0.95f;
inline constexpr float TimeoutTime = 0.2f;

// Fades the group in (or out) and slides the number to its place (or above it).
void Show(engine::CanvasGroup& group, engine::Text& text, bool shown);
// The number jumps to 1.15 and settles back to 1.1.
void Pulse(engine::Text& text);
// The number settles to 0.95: the trick is over and stops growing.
void Shrink(engine::Text& text);

// Tweens of a CanvasGroup's alpha and of a Text's size, with the targets the label
// motions use (so later motions can stop them).
void FadeTo(engine::CanvasGroup& group, float alpha, float time);
void ScaleTo(engine::Text& text, float scale, float time);
void StopSize(engine::Text& text);
// Stops every motion of a label (either may be null), before the label goes away.
void Stop(engine::CanvasGroup* group, engine::Text* text);
void StopSlide(engine::Text& text);

}  // namespace TrickLabelMotion

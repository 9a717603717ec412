#pragma once
// Easing curves for tweens. The shapes are Robert Penner's, taken from tweeny; the
// names follow the tweening style the game is written in (OutQuad, InOutBack ...).

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Every tween eases out-quad unless told otherwise; sequences run their own
// timeline linearly.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// The eased fraction for a time fraction t. t is clamped to [0, 1], and the two
// ends are exact (0 gives 0, 1 gives 1) so a tween always lands on its end value;
// in between, Back and Elastic may leave [0, 1].
float EaseValue(Ease ease, float t);

// The curve's name as written in code ("OutQuad"), for logs and the debug panel.
const char* EaseName(Ease ease);

}  // namespace engine

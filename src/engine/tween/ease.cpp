/*
 * Turns a time fraction into an eased fraction and gives each curve a printable name. EaseValue
 * settles both ends itself and passes only fractions strictly between 0 and 1 to RunTweeny, which
 * picks the tweeny curve and evaluates it through Run. EaseName is a separate lookup over the same
 * enum, so a new Ease value needs a case in both switches. Nothing here keeps state, so calls may
 * come in any order.
 */
#include "engine/tween/ease.h"

#include <tweeny/easing.h>

#include <algorithm>

namespace engine {

namespace {

// Each tweeny curve is an object of its own type with no common base, so a template is what lets
// one helper take them all.
template <typename Curve>
float Run(const Curve& curve, float t) {
    // The ends are floats because tweeny returns the type of the ends it is given; int ends would
    // leave only whole numbers and lose the fraction. Running from 0 to 1 makes the result a blend
    // factor: quadraticOut at 0.5 gives 0.75.
    return curve.run(t, 0.0f, 1.0f);
}

float RunTweeny(Ease ease, float t) {
    using E = tweeny::easing;
    // There is no default case, so compilers that check enum switches can point out an enumerator
    // left out here.
    switch (ease) {
        case Ease::Linear:
            return Run(E::linear, t);
        case Ease::InQuad:
            return Run(E::quadraticIn, t);
        case Ease::OutQuad:
            return Run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(E::quadraticInOut, t);
        case Ease::InCubic:
            return Run(E::cubicIn, t);
        case Ease::OutCubic:
            return Run(E::cubicOut, t);
        case Ease::InOutCubic:
            return Run(E::cubicInOut, t);
        case Ease::InQuart:
            return Run(E::quarticIn, t);
        case Ease::OutQuart:
            return Run(E::quarticOut, t);
        case Ease::InOutQuart:
            return Run(E::quarticInOut, t);
        case Ease::InQuint:
            return Run(E::quinticIn, t);
        case Ease::OutQuint:
            return Run(E::quinticOut, t);
        case Ease::InOutQuint:
            return Run(E::quinticInOut, t);
        case Ease::InSine:
            return Run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(E::sinusoidalInOut, t);
        case Ease::InExpo:
            return Run(E::exponentialIn, t);
        case Ease::OutExpo:
            return Run(E::exponentialOut, t);
        case Ease::InOutExpo:
            return Run(E::exponentialInOut, t);
        case Ease::InCirc:
            return Run(E::circularIn, t);
        case Ease::OutCirc:
            return Run(E::circularOut, t);
        case Ease::InOutCirc:
            return Run(E::circularInOut, t);
        case Ease::InBack:
            return Run(E::backIn, t);
        case Ease::OutBack:
            return Run(E::backOut, t);
        case Ease::InOutBack:
            return Run(E::backInOut, t);
        case Ease::InElastic:
            return Run(E::elasticIn, t);
        case Ease::OutElastic:
            return Run(E::elasticOut, t);
        case Ease::InOutElastic:
            return Run(E::elasticInOut, t);
        case Ease::InBounce:
            return Run(E::bounceIn, t);
        case Ease::OutBounce:
            return Run(E::bounceOut, t);
        case Ease::InOutBounce:
            return Run(E::bounceInOut, t);
    }
    // Reached only when the value matches no case, such as an integer cast to Ease; the tween then
    // moves linearly.
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The exponential curves never quite reach their ends (2^-10 is left over), so
    // the ends are pinned here: a fade must finish fully clear or fully opaque.
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    // Overshoot from a long frame, 1.3 for example, and positive infinity end here too.
    if (t >= 1.0f) return 1.0f;
    // The result is not clamped, since curves that overshoot need the room: OutBack at 0.5 gives
    // about 1.09.
    return RunTweeny(ease, t);
}

// Returns string literals, which live as long as the program, so callers may keep the pointer and
// must not free it.
const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InQuint:
            return "InQuint";
        case Ease::OutQuint:
            return "OutQuint";
        case Ease::InOutQuint:
            return "InOutQuint";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InCirc:
            return "InCirc";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InOutCirc:
            return "InOutCirc";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
    }
    // A value outside the enum still gets a printable, non-null name.
    return "Unknown";
}

}  // namespace engine

#pragma once
// A handle to a sequence: a timeline of tweens, intervals and callbacks that plays
// as one tween. Build it before it starts playing (the Advance after its creation):
//
//     tweens.Sequence()
//         .Append(tweens.To(getScale, setScale, 1.2f, 0.1f))
//         .Join(tweens.To(getAlpha, setAlpha, 1.0f, 0.1f))
//         .AppendInterval(0.5f)
//         .AppendCallback(hide);
//
// Append places at the current end, Join at the same place as the last tween or
// interval added, Insert at a given time. A nested tween's own delay shifts it
// within its place. Items that start at the same time play in the order they were
// added. A sequence's own ease defaults to Linear and warps the whole timeline.
#include <functional>

#include "engine/tween/tween.h"
#include "engine/tween/tween_controls.h"

namespace engine {

class Sequence : public TweenControls<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(detail::TweenRef ref) : TweenControls(std::move(ref)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atSeconds, Callback callback);
};

extern template class TweenControls<Sequence>;

}  // namespace engine

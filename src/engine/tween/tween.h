#pragma once
// A handle to one tween of a `Tweens` scheduler. Cheap to copy; a default handle,
// or one whose tween has ended, is safe to use and does nothing.
#include "engine/tween/tween_controls.h"

namespace engine {

class Sequence;

class Tween : public TweenControls<Tween> {
  public:
    Tween() = default;
    explicit Tween(detail::TweenRef ref) : TweenControls(std::move(ref)) {}
    // A sequence is a tween too (so it can be stored, or nested in another).
    Tween(const Sequence& sequence);
};

extern template class TweenControls<Tween>;

}  // namespace engine

#pragma once
// The tween scheduler: delayed calls, value tweens, punches, shakes and sequences,
// advanced by the frame loop. The engine owns one and hands it to the game; tests
// make their own. Main thread only.
//
// Timing rules the game relies on:
// - Advance(Frame, ...) runs once per frame (after routines), Advance(Fixed, ...)
//   once per fixed step. A tween runs in one of them (Frame unless SetUpdate says
//   otherwise), on game time (the scaled delta) unless SetUpdate asks for real time.
// - A tween created now, or during an Advance, first moves in the next Advance; a
//   delayed call of 0 seconds therefore runs then, never at once.
// - A long delta plays everything it covers: cycle ends, callbacks, completion.
// - Callbacks may create and kill tweens freely; a tween killed during an Advance
//   is not touched again.
// - A steady Advance (nothing created or killed) does not allocate.
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/update_kind.h"

namespace engine {

namespace detail {
class TweenPlayer;
}

class Tweens {
  public:
    template <typename T>
    using Getter = std::function<T()>;
    template <typename T>
    using Setter = std::function<void(T)>;

    Tweens();
    // Tweens still running are dropped without their callbacks; handles read as dead.
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    void Advance(UpdateKind kind, float scaledDt, float unscaledDt);

    // Runs callback after the given seconds (on game time unless SetUpdate says
    // otherwise); with SetLoops it repeats at the end of every cycle.
    Tween DelayedCall(float seconds, std::function<void()> callback);

    // Tweens a value from what the getter reads when the tween starts (after its
    // delay) to endValue. Colours are vec4. Rotations take the shortest arc.
    Tween To(Getter<float> getter, Setter<float> setter, float endValue, float duration);
    Tween To(Getter<glm::vec2> getter, Setter<glm::vec2> setter, glm::vec2 endValue,
             float duration);
    Tween To(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 endValue,
             float duration);
    Tween To(Getter<glm::vec4> getter, Setter<glm::vec4> setter, glm::vec4 endValue,
             float duration);
    Tween To(Getter<glm::quat> getter, Setter<glm::quat> setter, glm::quat endValue,
             float duration);

    // Swings the value toward start + punch and back, vibrato times a second with a
    // fading reach; elasticity (0..1) is how far it swings past the start the other
    // way. Ends exactly on the start value.
    Tween Punch(Getter<float> getter, Setter<float> setter, float punch, float duration,
                int vibrato = 10, float elasticity = 1.0f);
    Tween Punch(Getter<glm::vec2> getter, Setter<glm::vec2> setter, glm::vec2 punch, float duration,
                int vibrato = 10, float elasticity = 1.0f);
    Tween Punch(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 punch, float duration,
                int vibrato = 10, float elasticity = 1.0f);

    // Jitters the value by up to strength per component, vibrato new offsets a
    // second, fading out and ending exactly on the start value. The same seed gives
    // the same shake; without one the scheduler picks the next of its own seeds.
    Tween Shake(Getter<float> getter, Setter<float> setter, float strength, float duration,
                int vibrato = 10, std::optional<std::uint64_t> seed = std::nullopt);
    Tween Shake(Getter<glm::vec2> getter, Setter<glm::vec2> setter, glm::vec2 strength,
                float duration, int vibrato = 10, std::optional<std::uint64_t> seed = std::nullopt);
    Tween Shake(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 strength,
                float duration, int vibrato = 10, std::optional<std::uint64_t> seed = std::nullopt);

    // An empty sequence to fill before the next Advance.
    engine::Sequence Sequence();

    // Scheduler-wide controls over top-level tweens (a nested tween goes with its
    // sequence). Each returns how many tweens it affected; completing runs their
    // OnComplete, and completed tweens are removed. A null target matches nothing.
    int KillByTarget(const void* target, bool complete = false);
    int CompleteByTarget(const void* target);
    int KillById(int id, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);

    // Live top-level tweens (sequences count once, with what is inside them).
    int CountActive() const;
    bool IsTweening(const void* target) const;

  private:
    detail::TweenRef MakeRef(std::uint32_t index) const;
    std::uint64_t NextShakeSeed(std::optional<std::uint64_t> seed);

    std::shared_ptr<detail::TweenPlayer> _player;
    std::uint64_t _shakeSeeds = 0;
};

}  // namespace engine

#pragma once
// The settings and controls shared by every tween handle (a single tween or a
// sequence), in the chaining style the game is written in:
//
//     tweens.To(getAlpha, setAlpha, 0.0f, 0.3f).SetEase(Ease::InExpo).OnComplete(done);
//
// Every call on a handle whose tween has completed or been killed does nothing and
// the queries answer as for no tween (inactive, zero), so game code may keep old
// handles around and kill them without asking first.
//
// A tween inside a sequence is driven by the sequence: its timing (delay, loops,
// update kind) is fixed when it is added, and Kill, Complete, Pause, Play, Rewind and
// Restart belong to the sequence; asking the nested tween only logs a warning.
#include <functional>
#include <string_view>
#include <utility>

#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/tween_ref.h"
#include "engine/tween/update_kind.h"

namespace engine {

template <typename Self>
class TweenControls {
  public:
    using Callback = std::function<void()>;

    // Settings; each returns the handle for chaining.
    Self& SetEase(Ease ease);
    // Seconds to wait before starting, on the tween's own clock (see SetUpdate).
    Self& SetDelay(float seconds);
    // count cycles in all (1 plays once, -1 forever). Yoyo plays every other cycle
    // backwards, so an even count ends exactly where it began.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // Which Advance drives the tween, and whether it runs on real time (unscaled,
    // still running while the game is paused by a time scale of 0) or game time.
    Self& SetUpdate(UpdateKind kind, bool ignoreTimeScale = false);
    Self& SetUpdate(bool ignoreTimeScale);
    // An object the tween animates, for KillByTarget and friends.
    Self& SetTarget(const void* target);
    Self& SetId(int id);
    Self& SetId(std::string_view id);
    // The end value is an offset from the start value taken when the tween starts
    // (for rotations: a turn applied after the start rotation). Set it before From.
    Self& SetRelative(bool relative = true);
    // Turns a To tween around: the value jumps to the given one now and tweens back
    // to what it was. Only before the tween starts.
    Self& From(bool relative = false);

    Self& OnStart(Callback callback);         // once, when the delay is over
    Self& OnUpdate(Callback callback);        // after every advance that moved it
    Self& OnStepComplete(Callback callback);  // at the end of every cycle
    Self& OnComplete(Callback callback);      // at the very end
    Self& OnKill(Callback callback);          // when it goes away, completed or not

    // Controls.
    // Removes the tween; with complete it first jumps to its end value and runs
    // OnComplete. Endless loops complete at the end of the cycle in progress.
    void Kill(bool complete = false);
    void Complete();
    // Back to the start value (and before the delay), paused.
    void Rewind();
    void Restart();
    void Pause();
    void Play();

    // Queries.
    bool IsActive() const;   // not yet completed or killed
    bool IsPlaying() const;  // active and not paused (also while waiting out its delay)
    // Time played, excluding the delay; without loops, inside the current cycle only.
    float Elapsed(bool includeLoops = true) const;
    // Length excluding the delay; infinity for endless loops.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    // For the scheduler's own use.
    const detail::TweenRef& Ref() const { return _ref; }

  protected:
    TweenControls() = default;
    explicit TweenControls(detail::TweenRef ref) : _ref(std::move(ref)) {}

    detail::TweenRef _ref;

  private:
    Self& Me() { return static_cast<Self&>(*this); }
};

}  // namespace engine

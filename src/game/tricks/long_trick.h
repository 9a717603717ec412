#pragma once
// A timed trick (drift, flying): starts after an optional delay, grows its score while
// it lasts, and once it ends stays on screen briefly, then lingers a while longer in
// which the same trick can be resumed with its score, and only then banks the score.
// Start and stop requests come from the physics step and only set timers and flags;
// the frame step acts on them, so the timers run on game time.
#include "game/core/engine_names.h"

class LongTrick {
  public:
    enum class State { disabled = 0, active = 1, timeoutHide = 2, timeoutDisable = 3 };

    static constexpr float ScorePerSecond = 100.0f;
    // After a normal stop: seconds still shown, then seconds lingering unseen.
    static constexpr float HideTime = 0.5f;
    static constexpr float BurnoutTime = 1.0f;

    explicit LongTrick(float scoreOnActivate) : _startScore(scoreOnActivate) {}
    LongTrick(const LongTrick&) = delete;  // listeners hold on to the trick itself
    LongTrick& operator=(const LongTrick&) = delete;

    // Asks for the trick to become active after `delay` seconds of game time.
    void Start(float delay);
    // Ends the trick (or cancels a pending start). `immediately` skips the time on
    // screen and the lingering; `canAddScore` decides whether the score banks at the end.
    void Stop(bool immediately, bool canAddScore);
    // One frame step over the current frame's game time.
    void Update() { Update(Time::deltaTime()); }
    // One frame step over `dt` seconds.
    void Update(float dt);

    State CurrentState() const { return _state; }
    float Score() const { return _score; }
    float StartScore() const { return _startScore; }
    bool CanAddScore() const { return _canAddScore; }
    bool IsStartPending() const { return _activation; }

    Event<> OnActivate;          // shown: a fresh trick, or one resumed after it was hidden
    Event<float> OnScoreUpdate;  // the running score, every active frame
    Event<> OnTimeout;           // ended; the number stops growing
    Event<> OnHide;              // no longer shown; it may still be resumed
    Event<float> OnDeactivate;   // over: the score to bank, or 0 when it is lost

  private:
    State _state = State::disabled;
    float _startScore;
    float _score = 0.0f;
    bool _canAddScore = false;
    bool _activation = false;
    float _activateTimer = 0.0f;
    float _hideTimer = 0.0f;
    float _burnoutTimer = 0.0f;
};

#include "game/tricks/long_trick.h"

void LongTrick::Start(float delay) {
    _activateTimer = delay;
    _activation = true;
}

void LongTrick::Stop(bool immediately, bool canAddScore) {
    _activation = false;
    _canAddScore = canAddScore;
    if (immediately) {
        // Also cuts short a trick that is already hidden or lingering.
        _hideTimer = 0.0f;
        _burnoutTimer = 0.0f;
    } else if (_state == State::active) {
        _hideTimer = HideTime;
        _burnoutTimer = BurnoutTime;
    }
    if (_state == State::active) {
        _state = State::timeoutHide;
        OnTimeout.Raise();
    }
}

void LongTrick::Update(float dt) {
    if (_activation) {
        // While a start is pending the other timers wait, so a quick landing and
        // take-off does not let the lingering run out underneath the new start.
        _activateTimer -= dt;
        if (_activateTimer > 0.0f) return;
        _canAddScore = true;
        _activation = false;
        const State previous = _state;
        _state = State::active;
        if (previous == State::disabled) {
            _score = _startScore;
            OnActivate.Raise();
        } else if (previous == State::timeoutDisable) {
            // Already hidden: show it again, with the score it had.
            OnActivate.Raise();
        }
        return;
    }
    switch (_state) {
        case State::active:
            _score += dt * ScorePerSecond;
            OnScoreUpdate.Raise(_score);
            break;
        case State::timeoutHide:
            _hideTimer -= dt;
            if (_hideTimer <= 0.0f) {
                _state = State::timeoutDisable;
                OnHide.Raise();
            }
            break;
        case State::timeoutDisable:
            _burnoutTimer -= dt;
            if (_burnoutTimer <= 0.0f) {
                _state = State::disabled;
                OnDeactivate.Raise(_canAddScore ? _score : 0.0f);
            }
            break;
        case State::disabled:
            break;
    }
}

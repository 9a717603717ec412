/*
 * Turns a seed into repeatable driver flaws and applies them to the wanted heading. The
 * constructor draws the size and timing of each flaw once. Follow then advances the clock that
 * LineOffset also reads, so the line drifts only as Follow is called.
 */
#include "app/driving_hand.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TwoPi = 6.283185307179586;

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

DrivingHand::DrivingHand(std::uint64_t seed) : _perfect(false), _state(Mix(seed ^ 0x5EEDull)) {
    // From steady players to clearly sloppier ones.
    const double u = NextUnit();
    _skill = static_cast<float>(1.0 - u);
    const float sloppy = 1.0f - _skill;
    _lag = 0.08f + 0.27f * sloppy;
    _drift = 0.3f + 0.7f * sloppy;
    // The order of the NextUnit draws matters: moving one changes the player that a seed gives.
    _driftPeriod = 4.0f + 5.0f * static_cast<float>(NextUnit());
    _driftPhase = static_cast<float>(NextUnit() * TwoPi);
    _wobble = 8.0f * sloppy;
    _wobblePeriod = 1.5f + static_cast<float>(NextUnit());
    _wobblePhase = static_cast<float>(NextUnit() * TwoPi);
    _restEvery = 10.0f - 6.0f * sloppy;
    _restFor = 0.2f + 0.5f * sloppy;
    _nextRest = _restEvery * (0.5 + NextUnit());
}

double DrivingHand::NextUnit() {
    _state = Mix(_state);
    // Keeps the top 53 bits, which a double holds exactly, so the result is at least 0 and below
    // 1.
    return static_cast<double>(_state >> 11) * (1.0 / 9007199254740992.0);
}

// Ends a rest in progress, but the clock and the next rest time run on.
void DrivingHand::Regrip(float heading) {
    _shown = heading;
    _restUntil = -1.0;
}

float DrivingHand::LineOffset() const {
    if (_perfect) return 0.0f;
    return _drift * static_cast<float>(std::sin(_clock * TwoPi / _driftPeriod + _driftPhase));
}

float DrivingHand::Follow(float wanted, float dt) {
    if (_perfect) return wanted;
    _clock += dt;
    if (_clock >= _nextRest) {
        _restUntil = _clock + _restFor;
        _nextRest = _clock + _restEvery * (0.5 + NextUnit());
    }
    // A resting thumb stays where it was: the correction comes late.
    if (_clock < _restUntil) return _shown;
    // Share of the gap closed this frame: lag 0.2 and dt 0.05 give a quarter. The cap stops a long
    // frame from overshooting.
    const float follow = _lag > 0.0f ? std::min(1.0f, dt / _lag) : 1.0f;
    _shown += (wanted - _shown) * follow;
    return _shown +
           _wobble * static_cast<float>(std::sin(_clock * TwoPi / _wobblePeriod + _wobblePhase));
}

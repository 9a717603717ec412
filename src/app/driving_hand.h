#pragma once
// A player's hand on the stick. Nobody drives a perfect line: the thumb follows the eyes
// a moment late, the line drifts a little to one side and back, and now and then the
// thumb rests a beat too long before it corrects; a sloppy thumb also sways about where
// it means to be. How much of each is drawn from a seed, so every seed is a different
// player (some steady, some sloppier) and replays exactly.
#include <cstdint>

class DrivingHand {
  public:
    // A perfect hand: the thumb is where the eyes aim, at once.
    DrivingHand() = default;
    explicit DrivingHand(std::uint64_t seed);

    // Takes the heading the eyes want (degrees) after `dt` real seconds and gives the
    // heading the thumb shows now.
    float Follow(float wanted, float dt);
    // Sideways offset (metres, + to the right) of the line the player drives right now.
    float LineOffset() const;
    // The hand starts over (a new race, or the car was put back on the track).
    void Regrip(float heading);

    bool perfect() const { return _perfect; }
    float skill() const { return _skill; }

  private:
    double NextUnit();

    bool _perfect = true;
    std::uint64_t _state = 0;
    float _skill = 1.0f;  // 1 steady .. 0 sloppy
    float _lag = 0.0f;    // seconds the thumb trails the eyes
    float _drift = 0.0f;  // metres the line wanders to either side
    float _driftPeriod = 1.0f;
    float _driftPhase = 0.0f;
    float _wobble = 0.0f;  // degrees the thumb sways about where it means to be
    float _wobblePeriod = 1.0f;
    float _wobblePhase = 0.0f;
    float _restEvery = 0.0f;  // mean seconds between late corrections
    float _restFor = 0.0f;    // how long the thumb rests then
    double _clock = 0.0;
    double _nextRest = 0.0;
    double _restUntil = -1.0;
    float _shown = 0.0f;
};

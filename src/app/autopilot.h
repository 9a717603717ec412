#pragma once
// The autopilot finger: plays the game the way a person would, through the same doors:
// every touch is a pointer event on the screen, routed by the UI like a real finger's.
// It presses the start button a moment after a level appears, puts a finger on the
// on-screen stick once the race runs and drags it toward the track ahead (it reads the
// level's waypoints to see where the road goes, looking further ahead the faster the
// car goes), lifts and re-grips after the car was put back on the track, lets go at the
// finish, takes the reward car or the coin bonus when the win screen offers one, and
// presses continue. Ads and the consent screen are answered by its service finger.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/autopilot_collection.h"
#include "app/autopilot_painter.h"
#include "app/driving_hand.h"
#include "app/garage_autopilot.h"
#include "app/service_screens_finger.h"
#include "engine/core/ref.h"

namespace GameCore {
class Joystick;
}
namespace Navigation {
class Point;
}
class Car;

class Autopilot {
  public:
    struct Options {
        float startDelay = 0.5f;     // real seconds from the level's appearance to the start press
        float continueDelay = 1.0f;  // real seconds from the win screen to the continue press
        bool pressContinue = true;
        // On the win screens: take the reward car and the coin bonus through their ads
        // (the program's autopilot does; runs that follow the garage's own cars do not).
        bool takeRewards = false;
        float rewardAdWait = 3.0f;  // real seconds after asking before giving up on an ad
        bool paint = true;  // paint the car on the first level that offers it, then now and then
        bool collection = true;  // now and then buy or upgrade a model in the collection
        // The player's hand at the stick is drawn from this seed: a little late, a line that
        // wanders, a correction that sometimes comes a beat late. A perfect driver keeps
        // the centre line exactly (for runs that frame the car or measure a piece).
        std::uint64_t handSeed = 1;
        bool perfectDriver = false;
    };

    Autopilot() : Autopilot(Options{}) {}
    explicit Autopilot(Options options)
        : _options(options),
          _hand(options.perfectDriver ? DrivingHand() : DrivingHand(options.handSeed)) {}
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Call once per frame, after the engine ran it.
    void Tick();

    // Buttons pressed by tapping them on the screen (a fallback press is not counted).
    int taps() const { return _taps; }
    // Its hand in the garage.
    const GarageAutopilot& garage() const { return _garage; }
    const DrivingHand& hand() const { return _hand; }
    // Its visits to the collection screen.
    const AutopilotCollection& collection() const { return _collection; }
    const AutopilotPainter& painter() const { return _painter; }

    // Where the finger aims: the heading (degrees, + to the right of +Z) toward the track
    // ahead of `position`, for a car going `speed` m/s.
    float AimHeading(const glm::vec3& position, float speed);

  private:
    void NewLevel();
    void Steer(Car& car);
    void TouchStick(float heading);
    void LiftFinger();
    // Taps the visible, interactable button on the object of that name: the finger goes
    // down on its centre now and comes up on the next frame. False when there is none.
    bool Tap(const char* buttonObjectName);
    // The reward car or the coin bonus, when the win screen offers one; true while busy.
    bool TakeReward(double now);
    void FollowPath(const glm::vec3& position);
    Navigation::Point* Successor(const Navigation::Point& point, const glm::vec3& position) const;

    Options _options;
    DrivingHand _hand;
    GarageAutopilot _garage;
    std::uint64_t _gameId = 0;
    double _levelSeenAt = 0;
    double _winSeenAt = -1;
    bool _startPressed = false;
    bool _continuePressed = false;
    double _continueTappedAt = 0;
    engine::Ref<GameCore::Joystick> _stick;
    engine::Ref<Car> _car;
    bool _fingerDown = false;
    bool _regrip = false;
    glm::vec2 _fingerStart{0.0f};
    glm::vec2 _fingerAt{0.0f};
    float _touchHeading = 0.0f;
    engine::Ref<Navigation::Point> _from;
    engine::Ref<Navigation::Point> _to;
    bool _tapDown = false;
    glm::vec2 _tapAt{0.0f};
    int _taps = 0;
    ServiceScreensFinger _serviceScreens;
    double _rewardAskedAt = -1;
    AutopilotPainter _painter;
    AutopilotCollection _collection;
};

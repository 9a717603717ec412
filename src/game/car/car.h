#pragma once
// A race car as the track sees it: registers with the race, reacts to the track's
// trigger zones (world bounds, finish, boosters, trampolines, hammers, concrete blocks,
// other pieces), pushes bots it bumps, notices landings, and puts a car that fell off,
// lies on its roof or got stuck back onto the track at the nearest checkpoint behind it.
#include <string>

#include "engine/base/maths.h"
#include "engine/core/ref.h"
#include "engine/physics/components/collider.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/core/engine_names.h"

class CarController;
namespace Navigation {
class Point;
}

class Car : public Component {
    SM_COMPONENT(Car, Component)
  public:
    // Collider tags of the track content the car knows.
    static inline const std::string WorldBoundsTag = "WorldBounds";
    static inline const std::string FinishTag = "Finish";
    static inline const std::string BoosterTag = "Booster";
    static inline const std::string TrampolineTag = "Trampoline";
    static inline const std::string HammerTag = "Hammer";
    static inline const std::string ConcreteBlockTag = "ConcreteBlock";
    static inline const std::string BotTag = "Bot";

    // Seconds in a stuck state before the car is put back on the track.
    static constexpr float UpsideDownResetTime = 3.5f;
    static constexpr float FacingBackResetTime = 2.5f;
    static constexpr float StandingResetTime = 3.0f;
    // Real seconds between a reset's start (the screen fades) and the placement.
    static constexpr float ResetDelay = 0.5f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    // What the track piece behind a tagged trigger does to a car that enters it, or stays
    // in it each physics step. The track's folder fills these in when the game's
    // components are registered; the car knows only the tags.
    using TagTrigger = void (*)(Car& car, engine::Collider& trigger);
    static void SetEnterTrigger(const std::string& tag, TagTrigger handler);
    static void SetStayTrigger(const std::string& tag, TagTrigger handler);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Rigidbody* Rigidbody() const { return _rb.Get(); }
    CarController* Controller() const { return _controller.Get(); }
    bool IsStarted() const { return _started; }
    bool IsFinished() const { return _finished; }
    bool IsResettingOnTrack() const { return _resetingOnTrack; }
    float StuckTime() const { return _curRotationResetOnTrackTime; }

    // Crossing the finish line; only the first crossing counts.
    void Finish();
    // Starts putting the car back onto the track; ignored while a reset is under way.
    void ResetOnTrack();
    // A hit sound; the hammer passes the car's speed in m/s and power 2.
    void PlayCollisionSound(float force, float power);
    // The hit sound's volume for an impact of `force` (m/s) at `power`.
    static float CollisionSoundVolume(float force, float power);
    // Raised by a springboard when the car has passed its take-off and landing gates.
    void SpringboardTrigger();
    // The ground's tilt under the car: the mean normal of three rays cast straight down
    // 2 m behind, at and 2 m ahead of the car (world up when none hits).
    glm::vec3 ResetOnTrackUpVector() const;

    // Any car of the scene: it is about to race / it crossed the finish (before its own
    // OnFinish). The race controller counts the cars by them.
    static inline Event<Car&> OnCarStart;
    static inline Event<Car&> OnCarFinish;

    Event<> OnDropInWorldBounds;               // a reset onto the track begins
    Event<Navigation::Point*> OnResetOnTrack;  // the car was put back at this checkpoint
    Event<> OnFinish;                          // first crossing of the finish
    Event<float> OnCarCollision;               // impact speed along the contact normal
    Event<glm::vec3> OnOtherCarCollision;      // first contact point of a hit on a race car
    Event<float> OnWheelCollision;             // vertical landing speed, m/s
    Event<float> OnImpactSound;                // an impact to be heard, volume 0 to 1
    Event<float, float> OnFovChange;           // view multiplier and change time
    Event<> OnSpringboardTrigger;

  private:
    void CheckWheelsCollision();
    void CheckRotationRespawn();
    void PlaceOnTrack();
    void SetPose(const glm::vec3& position, const glm::quat& rotation);

    float _pushForce = 100.0f;  // push given to a bumped bot, per kg of this car
    Ref<engine::Rigidbody> _rb;
    Ref<CarController> _controller;
    bool _onAir = false;
    bool _resetingOnTrack = false;
    engine::Tween _placeOnTrackCall;  // the pending put-back of a reset
    float _curRotationResetOnTrackTime = 0.0f;
    bool _started = false;
    bool _finished = false;
};

#pragma once
// The sounds of the player's race car: the engine voice, a thump when it lands (louder
// after a longer jump) and the impact sound the car body and the hammers ask for. Bots
// make none of these: on a car without the player's driver the component switches off.
//
// The engine note follows a 0..1 engine speed: on the ground it climbs toward a target
// limited by both the car's speed and the time since the last landing (full range after
// 5 s); in the air it flares to the top and sinks toward 0.2. At high engine speed the
// pitch wobbles up and down over 2 s, as a car bouncing off its rev limiter does.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/engine_sound.h"
#include "engine/base/random_generator.h"
#include "game/core/engine_names.h"

class Car;
class CarController;

class CarSounds : public Component {
    SM_COMPONENT(CarSounds, Component)
  public:
    static constexpr float SourceMinDistance = 8.0f;
    static constexpr float SourceMaxDistance = 500.0f;
    static constexpr float GroundedTimeAfterLanding = 2.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // An impact at the given volume (0 to 1).
    void PlayHitSound(float volume);
    void Controller_OnGroundedStateChange(bool grounded);

    // The next engine speed after `dt` seconds, from the current one and the car's state.
    static float NextRpmValue(float current, bool grounded, float speed, float maxSpeed,
                              float groundedTime, float dt);
    // The pitch multiplier for the time spent at high engine speed.
    static float WobblePitch(float maxRpmTime);
    // A landing's thump volume after `airTime` seconds in the air.
    static float GroundSoundVolume(float airTime);

    float CurrentRpmValue() const { return _currentRPMValue; }
    float GroundedTime() const { return _groundedTime; }
    engine::AudioSource* Source() const { return _source.Get(); }
    engine::EngineSound* Synthesizer() const { return _res.Get(); }

  private:
    void PlayGroundSound(float airTime);

    // Per-object settings: resource paths of the landing thumps and the impact.
    std::vector<std::string> _groundClips;
    std::string _hitClip;

    std::vector<engine::AudioClip*> _groundClipsLoaded;
    engine::AudioClip* _hitClipLoaded = nullptr;
    Ref<engine::AudioSource> _source;
    Ref<CarController> _controller;
    Ref<Car> _car;
    Ref<engine::EngineSound> _res;
    bool _grounded = false;
    float _currentRPMValue = 0.0f;
    float _groundedTime = 0.0f;
    float _maxRPMTime = 0.0f;
    EventHandle _groundedHandle = 0;
    engine::RandomGenerator _random{0xC0FFEEu};
};

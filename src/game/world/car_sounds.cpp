/*
 * Feeds the player's car state to the engine synthesizer each frame and plays landing and impact
 * clips through one spatial source. Start has to succeed first: it creates the source, loads the
 * clips and subscribes to the controller and the car. Ground changes then arrive as events that
 * set _grounded and _groundedTime, and Update turns these and the speed into engine speed and
 * pitch. _groundedTime is signed: it counts up on the ground and down below zero in the air.
 */
#include "game/world/car_sounds.h"

#include <algorithm>
#include <cmath>

#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/car/player_car_control.h"
#include "game/world/sound_manager.h"

SM_DEFINE_COMPONENT(CarSounds) {
    f("_groundClips", &CarSounds::_groundClips);
    f("_hitClip", &CarSounds::_hitClip);
}

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void CarSounds::Start() {
    if (!gameObject().GetComponent<PlayerCarControl>()) {
        // Returning here leaves every reference empty, so on a bot's car OnDestroy finds nothing
        // to unsubscribe.
        SetEnabled(false);  // only the player's car makes these sounds
        return;
    }
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    if (SoundManager* manager = SoundManager::Instance()) source->SetOutput(manager->Master());
    source->spatial = true;
    source->minDistance = SourceMinDistance;
    source->maxDistance = SourceMaxDistance;
    _source.Reset(source);
    for (const std::string& path : _groundClips)
        if (engine::AudioClip* clip = engine::AudioClip::Load(path))
            _groundClipsLoaded.push_back(clip);
    _hitClipLoaded = engine::AudioClip::Load(_hitClip);

    if (auto* controller = gameObject().GetComponent<CarController>()) {
        _controller.Reset(controller);
        // The handlers capture this, so they are registered with it as owner and OnDestroy can
        // remove them by that owner.
        _groundedHandle = controller->OnGroundedStateChange.Add(
            [this](bool grounded) { Controller_OnGroundedStateChange(grounded); }, this);
    }
    if (auto* car = gameObject().GetComponent<Car>()) {
        _car.Reset(car);
        car->OnImpactSound.Add([this](float volume) { PlayHitSound(volume); }, this);
    }
    if (auto* synth = gameObject().GetComponentInChildren<engine::EngineSound>(true)) {
        _res.Reset(synth);
        if (SoundManager* manager = SoundManager::Instance()) synth->SetOutput(manager->Master());
    }
}

void CarSounds::OnDestroy() {
    if (CarController* controller = _controller.Get())
        controller->OnGroundedStateChange.RemoveOwner(this);
    if (Car* car = _car.Get()) car->OnImpactSound.RemoveOwner(this);
}

void CarSounds::Controller_OnGroundedStateChange(bool grounded) {
    _grounded = grounded;
    if (grounded) {
        // The counter ran below zero in the air, so its negation is the air time; it must be read
        // before the next line overwrites it.
        PlayGroundSound(-_groundedTime);
        // Starting at 2 rather than 0 lets the note rise at once: the time limit is 2 / 5 = 0.4, a
        // target of up to 0.38, and full range comes 3 s later.
        _groundedTime = GroundedTimeAfterLanding;
    } else {
        _currentRPMValue = 1.0f;  // the engine flares as the wheels leave the road
        _groundedTime = 0.0f;
    }
}

// Full volume is reached at about 0.83 s in the air; a 0.5 s hop gives 0.6.
float CarSounds::GroundSoundVolume(float airTime) { return Clamp01(1.2f * airTime); }

void CarSounds::PlayGroundSound(float airTime) {
    engine::AudioSource* source = _source.Get();
    if (!source || _groundClipsLoaded.empty()) return;
    const int i = _random.Range(0, static_cast<int>(_groundClipsLoaded.size()));
    source->PlayOneShot(_groundClipsLoaded[static_cast<std::size_t>(i)],
                        GroundSoundVolume(airTime));
}

void CarSounds::PlayHitSound(float volume) {
    // The subscription outlives a switch-off of the component, so the check is made on each call.
    if (!isActiveAndEnabled()) return;
    if (engine::AudioSource* source = _source.Get())
        source->PlayOneShot(_hitClipLoaded, Clamp01(volume));
}

float CarSounds::NextRpmValue(float current, bool grounded, float speed, float maxSpeed,
                              float groundedTime, float dt) {
    float target = 0.2f;
    if (grounded) {
        const float bySpeed = maxSpeed > 0.0f ? Clamp01(speed / maxSpeed) : 0.0f;
        // The lower of the two limits wins. The target peaks at 0.8, just above the 0.75 at which
        // Update starts the wobble.
        target = 0.1f + 0.7f * std::min(bySpeed, Clamp01(groundedTime / 5.0f));
    }
    // The clamp stops a frame longer than 0.2 s from overshooting the target. From 1.0 in the air
    // with dt 0.02, the result is 1 - 0.8 * 0.1 = 0.92.
    return current + (target - current) * Clamp01(5.0f * dt);
}

float CarSounds::WobblePitch(float maxRpmTime) {
    // A triangle wave: p is 0 at 0 s, 1 at 1 s and 0 again at 2 s, so the pitch runs 1.0, 1.2,
    // 1.0.
    const float p = 1.0f - std::fabs(std::fmod(maxRpmTime, 2.0f) - 1.0f);
    return 1.0f + 0.2f * p;
}

void CarSounds::Update() {
    const float dt = Time::deltaTime();
    const CarController* controller = _controller.Get();
    if (_grounded)
        _groundedTime += dt;
    else
        _groundedTime -= dt;
    const float speed = controller ? controller->CurrentSpeed() : 0.0f;
    const float maxSpeed = controller ? controller->MaxSpeed() : 0.0f;
    _currentRPMValue =
        NextRpmValue(_currentRPMValue, _grounded, speed, maxSpeed, _groundedTime, dt);

    float pitch = 1.0f;
    if (_currentRPMValue >= 0.75f) {
        _maxRPMTime += dt;
        pitch = WobblePitch(_maxRPMTime);
    } else {
        // Restarting the clock makes the next wobble begin at pitch 1.0, without a jump.
        _maxRPMTime = 0.0f;
    }
    if (engine::EngineSound* synth = _res.Get()) {
        synth->pitchMultiplier = pitch;
        synth->rpm = _currentRPMValue * synth->maxRPM;
    }
}

#pragma once
// What one wheel leaves behind while it slides or lands hard: tyre smoke puffs at its
// contact point and a dark skid trail on the road. It follows the wheel contacts its
// car's drive model reports every physics step; it also plays the wheel's skid sound (its
// object's audio source, heard on the player's car only), one wheel of a car at a time.
//
// A skid trail starts when the wheel starts sliding and follows it; when the slide
// ends the trail is handed to the shared holder "Skid Trails - Detached", so the mark
// stays on the track, and goes away 10 s later. Nothing is created while a slide goes
// on, and gone trails are reused by later slides and landings.
#include "engine/audio/audio_source.h"
#include "engine/base/maths.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/wheel_collider.h"
#include "engine/render/components/particle_system.h"
#include "game/car/car_controller.h"
#include "game/core/engine_names.h"
#include "game/world/skid_trail_holder.h"

class WheelEffects : public Component {
    SM_COMPONENT(WheelEffects, Component)
  public:
    static inline const std::string DetachedParentName = "Skid Trails - Detached";
    static constexpr float DetachedTrailLife = 10.0f;  // seconds a finished trail stays
    static constexpr float LandingEffectSpeed = 5.0f;  // m/s of impact for landing effects
    // Trails made ready per trail template (one per car model) before the race: enough
    // for the slides and landing bounces of a car until its first marks go.
    static constexpr int PreparedTrails = 48;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void OnGround(const engine::WheelHit& hit);
    void OnAir();
    void EmitTyreSmoke();
    void PlayAudio();
    void StopAudio();
    void EndSkidTrail();
    Routine StartSkidTrail();

    bool skidding() const { return _skidding; }
    bool PlayingAudio() const { return _playingAudio; }

    // Per-object settings: the templates this wheel copies.
    Ref<Transform> SkidTrailTemplate;
    // The wheel's own smoke system once the wheel has started (the template before).
    Ref<engine::ParticleSystem> skidParticles;
    // The trail being drawn, while skidding.
    Transform* SkidTrail() const { return m_SkidTrail.Get(); }
    engine::AudioSource* AudioSource() const { return m_AudioSource.Get(); }
    // The shared holder of finished trails (null until a wheel has started).
    static Transform* DetachedParent() { return skidTrailsDetachedParent.Get(); }

  private:
    static inline Ref<Transform> skidTrailsDetachedParent;

    void CarController_OnWheelContacts(const CarController::WheelContacts& contacts);
    static bool AnyWheelSounding(const CarController::WheelContacts& contacts);

    // Where the tyre meets the road: the wheel's centre as the suspension holds it,
    // one radius down its up axis.
    glm::vec3 ContactPoint() const;
    static SkidTrailHolder& Holder();
    Transform* MakeTrail();
    void Detach(Transform* trail);
    void StartLandingTrail(float power);

    bool _skidding = false;
    bool _playingAudio = false;
    Ref<engine::Rigidbody> _carRb;
    Ref<CarController> _controller;
    Ref<Transform> m_SkidTrail;
    Ref<engine::WheelCollider> m_WheelCollider;
    Ref<engine::AudioSource> m_AudioSource;
    bool _onGround = false;
    // The short streak a hard landing leaves, while it is drawn.
    Ref<Transform> _landingTrail;
    float _landingProgress = 0.0f;
    float _landingDuration = 1.0f;
};

#pragma once
// What one wheel shows and sounds while it slides: smoke, skid trail, skid sound. The
// drive model calls it every physics step. So far it keeps the skid sound's on/off
// state, which the drive model reads to let one wheel of a car sound at a time; the
// smoke, trails and audio come with the effects.
#include "engine/physics/components/wheel_collider.h"
#include "game/core/engine_names.h"

class WheelEffects : public Component {
    SM_COMPONENT(WheelEffects, Component)
  public:
    void OnGround(const engine::WheelHit& hit);
    void OnAir();
    void EmitTyreSmoke();
    void PlayAudio();
    void StopAudio();
    void EndSkidTrail();
    bool PlayingAudio() const { return _playingAudio; }

  private:
    bool _playingAudio = false;
};

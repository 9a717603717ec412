#include "game/world/wheel_effects.h"

SM_DEFINE_COMPONENT(WheelEffects) {}

void WheelEffects::OnGround(const engine::WheelHit& /*hit*/) {}
void WheelEffects::OnAir() {}
void WheelEffects::EmitTyreSmoke() {}
void WheelEffects::PlayAudio() { _playingAudio = true; }
void WheelEffects::StopAudio() { _playingAudio = false; }
void WheelEffects::EndSkidTrail() {}

#pragma once
// An engine's running sound on a scene object: the EngineVoice synthesizer driven by a
// current rpm, a maximum rpm and a pitch multiplier, streamed through a short queue of
// device buffers that is refilled every frame (about 90 ms of sound ahead).
#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/engine_voice.h"
#include "engine/core/component.h"

namespace engine {

class EngineSound : public Component, public AudioEmitter {
    SM_COMPONENT(EngineSound, Component)
  public:
    ~EngineSound() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // --- inputs and settings (reflected) ---
    float rpm = 800.0f;  // current engine speed
    float maxRPM = 7000.0f;
    float pitchMultiplier = 1.0f;
    float volume = 0.8f;
    int cylinders = 6;
    bool spatial = true;
    float minDistance = 8.0f;
    float maxDistance = 500.0f;
    std::string output;  // mixer group name, "" Master

    void SetOutput(AudioMixerGroup* group) { _group = group; }
    bool isPlaying() const;
    // The firing frequency the voice sounds at now, in Hz (0 before it has sounded).
    float firingFrequency() const { return _voice ? _voice->firingFrequency() : 0.0f; }

    void GetVoiceSettings(VoiceSettings& settings) const override;
    void FillStream(std::span<std::int16_t> out) override;

  private:
    std::unique_ptr<EngineVoice> _voice;
    std::array<float, AudioSystem::StreamBlock> _block{};
    AudioMixerGroup* _group = nullptr;
    AudioSystem::Handle _stream = AudioSystem::None;
};

}  // namespace engine

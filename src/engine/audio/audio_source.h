#pragma once
// A sound on a scene object: one clip played (looping or once) on its own voice, plus
// any number of one-shots on top. A 2D source is heard the same everywhere; a 3D one at
// its object's position, full up to minDistance and fading to silence at maxDistance.
// It plays through a mixer group ("" is Master). Disabling or destroying it stops it.
#include <string>

#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component, public AudioEmitter {
    SM_COMPONENT(AudioSource, Component)
  public:
    ~AudioSource() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // --- settings (reflected) ---
    std::string clipPath;  // resource path of the clip, "" none
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    bool spatial = false;  // 3D
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    std::string output;  // mixer group name, "" Master

    AudioClip* clip() const { return _clip; }
    void SetClip(AudioClip* clip);
    // Routes the source to `group` (null: back to the group `output` names).
    void SetOutput(AudioMixerGroup* group);
    AudioMixerGroup* outputGroup() const { return _group; }

    // Plays the clip from its start (stopping what the source played before).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip the source plays (0 when stopped).
    float time() const;
    // The clip once on top of whatever plays, at volume x volumeScale.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    int oneShotsPlaying() const;

    void GetVoiceSettings(VoiceSettings& settings) const override;

  private:
    void ResolveOutput();
    AudioClip* _clip = nullptr;
    AudioMixerGroup* _group = nullptr;
    bool _groupSetInCode = false;
    AudioSystem::Handle _voice = AudioSystem::None;
};

}  // namespace engine

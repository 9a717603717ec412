/*
 * Plays clips for a scene object by asking the audio system for voices and keeping only a handle
 * to the main one. The system calls back through GetVoiceSettings, so changes to volume, pitch or
 * position reach sounds already playing. One-shots keep no handle here and are reached only
 * through the owner. Without an audio system the calls do nothing.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

SM_DEFINE_COMPONENT(AudioSource) {
    f("clip", &AudioSource::clipPath);
    f("volume", &AudioSource::volume);
    f("pitch", &AudioSource::pitch);
    f("loop", &AudioSource::loop);
    f("mute", &AudioSource::mute);
    f("playOnAwake", &AudioSource::playOnAwake);
    f("spatial", &AudioSource::spatial);
    f("minDistance", &AudioSource::minDistance);
    f("maxDistance", &AudioSource::maxDistance);
    f("output", &AudioSource::output);
}

// Voices hold a plain pointer to their owner, so none may outlive the source.
AudioSource::~AudioSource() {
    if (AudioSystem* s = AudioSystem::TryGet()) s->StopAll(*this);
}

void AudioSource::Awake() {
    // A clip set in code before waking takes precedence over the path.
    if (!_clip && !clipPath.empty()) _clip = AudioClip::Load(clipPath);
    ResolveOutput();
}

void AudioSource::ResolveOutput() {
    // A group handed over in code wins; otherwise the group named by `output` now.
    if (_groupSetInCode) return;
    if (AudioSystem* s = AudioSystem::TryGet()) _group = &s->Group(output);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (AudioSystem* s = AudioSystem::TryGet()) s->StopAll(*this);
    _voice = AudioSystem::None;
}

void AudioSource::SetClip(AudioClip* clip) {
    // Setting the same clip again lets it play on.
    if (clip != _clip) Stop();
    _clip = clip;
}

void AudioSource::SetOutput(AudioMixerGroup* group) {
    _group = group;
    // Null clears the mark, so the next ResolveOutput goes back to the named group.
    _groupSetInCode = group != nullptr;
}

void AudioSource::Play() {
    AudioSystem* s = AudioSystem::TryGet();
    if (!s) return;
    // The old sound stops before the checks, so Play without a clip still silences the source.
    s->Stop(_voice);
    _voice = AudioSystem::None;
    if (!_clip || !isActiveAndEnabled()) return;
    ResolveOutput();
    _voice = s->Play(*this, *_clip, loop, 1.0f, false);
}

void AudioSource::Stop() {
    if (AudioSystem* s = AudioSystem::TryGet()) s->Stop(_voice);
    _voice = AudioSystem::None;
}

bool AudioSource::isPlaying() const {
    AudioSystem* s = AudioSystem::TryGet();
    return s && s->IsPlaying(_voice);
}

float AudioSource::time() const {
    AudioSystem* s = AudioSystem::TryGet();
    return s ? s->PlaybackTime(_voice) : 0.0f;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    AudioSystem* s = AudioSystem::TryGet();
    // A one-shot at no volume would only hold a voice.
    if (!s || !clip || !isActiveAndEnabled() || !(volumeScale > 0.0f)) return;
    ResolveOutput();
    // The handle is dropped: Stop leaves one-shots running, while disabling the source ends them
    // through StopAll.
    s->Play(*this, *clip, false, volumeScale, true);
}

int AudioSource::oneShotsPlaying() const {
    AudioSystem* s = AudioSystem::TryGet();
    return s ? s->OneShotsPlaying(*this) : 0;
}

void AudioSource::GetVoiceSettings(VoiceSettings& out) const {
    // Muting only zeroes the volume; the voice keeps its place in the clip.
    out.volume = mute ? 0.0f : volume;
    out.pitch = pitch;
    out.spatial = spatial;
    out.position = transform().position();
    out.minDistance = minDistance;
    out.maxDistance = maxDistance;
    out.group = _group;
}

}  // namespace engine

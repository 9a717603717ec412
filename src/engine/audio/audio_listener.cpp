/*
 * Remembers the last enabled listener in one shared reference and passes the overall volume to the
 * audio system.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/ref.h"

namespace engine {
namespace {
Ref<AudioListener> g_active;
}

SM_DEFINE_COMPONENT(AudioListener) {}

void AudioListener::OnEnable() { g_active.Reset(this); }
void AudioListener::OnDisable() {
    // A listener enabled later may have taken over, and its reference must survive this one's
    // disabling.
    if (g_active.Get() == this) g_active.Reset();
}

AudioListener* AudioListener::Active() { return g_active.Get(); }

float AudioListener::volume() {
    AudioSystem* s = AudioSystem::TryGet();
    return s ? s->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float v) {
    if (AudioSystem* s = AudioSystem::TryGet()) s->SetListenerVolume(v);
}

}  // namespace engine

/*
 * Enters the audio component types in the registry; must run before anything creates them by name.
 */
#include "engine/audio/audio_components.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/engine_sound.h"

namespace engine {
void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>();
    ComponentRegistry::Register<AudioListener>();
    ComponentRegistry::Register<EngineSound>();
}
}  // namespace engine

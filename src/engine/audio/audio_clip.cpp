/*
 * Hands loading to the current audio system, which owns the clip; null without one.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_system.h"

namespace engine {

AudioClip* AudioClip::Load(const std::string& resourcePath) {
    AudioSystem* s = AudioSystem::TryGet();
    return s ? s->LoadClip(resourcePath) : nullptr;
}

}  // namespace engine

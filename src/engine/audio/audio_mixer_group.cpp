/*
 * Clamps a group's volume and combines it with its parents'.
 */
#include "engine/audio/audio_mixer_group.h"

#include <algorithm>

namespace engine {

void AudioMixerGroup::SetVolume(float volume) {
    _volume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as 0
}

float AudioMixerGroup::EffectiveVolume() const {
    float v = 1.0f;
    // 0.5 under a parent at 0.8 gives 0.4.
    for (const AudioMixerGroup* g = this; g; g = g->_parent) {
        if (g->_mute) return 0.0f;
        v *= g->_volume;
    }
    return v;
}

}  // namespace engine

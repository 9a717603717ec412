#pragma once
// What the audio system asks of anything that makes sound (a source, the engine
// synthesizer) each frame: how loud, how high, where, and through which group.
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>

namespace engine {

class AudioMixerGroup;

struct VoiceSettings {
    float volume = 1.0f;  // before the group's volume
    float pitch = 1.0f;
    bool spatial = false;  // false: heard the same wherever the listener is
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;                // full volume up to here
    float maxDistance = 500.0f;              // silent from here on, fading linearly in between
    const AudioMixerGroup* group = nullptr;  // null: the master group
};

class AudioEmitter {
  public:
    virtual ~AudioEmitter() = default;
    virtual void GetVoiceSettings(VoiceSettings& settings) const = 0;
    // Streams only: the next block of mono samples at the system's stream rate.
    virtual void FillStream(std::span<std::int16_t> /*out*/) {}
};

}  // namespace engine

#pragma once
// The one place that speaks OpenAL: the device and context (a sound card or the
// loopback device), the sources the voices play on, clip buffers and stream queues.
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/pcm.h"

namespace engine::audio_al {

class Backend {
  public:
    static constexpr int QueueLength = 4;

    // Null with `error` set when that output cannot be opened.
    static std::unique_ptr<Backend> Open(bool loopback, int rate, int voices, std::string& error);
    ~Backend();

    bool loopback() const { return _loopback; }
    int rate() const { return _rate; }
    int voiceCount() const { return static_cast<int>(_sources.size()); }

    // A device buffer holding the samples; 0 when the device refuses them.
    unsigned MakeBuffer(const Pcm& pcm);
    void DeleteBuffer(unsigned buffer);

    void Play(int voice, unsigned buffer, bool loop);
    void Stop(int voice);
    bool Playing(int voice) const;
    // Holds a voice where it is (the mix skips it) and lets it go on from there.
    void Pause(int voice);
    void Resume(int voice);
    // Seconds into the clip the voice plays.
    float Offset(int voice) const;
    void SetGain(int voice, float gain);
    void SetPitch(int voice, float pitch);
    void SetLoop(int voice, bool loop);
    // A flat voice sits on the listener; a spatial one at `position`, full up to
    // `minDistance`, silent from `maxDistance`, linear in between.
    void SetPlacement(int voice, bool spatial, const glm::vec3& position, float minDistance,
                      float maxDistance);

    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up);
    void SetListenerGain(float gain);

    // Streams: a voice that plays a queue of small buffers refilled as they are used up.
    bool OpenStream(int voice);
    void CloseStream(int voice);
    // Buffers of the stream that have been played and wait to be filled again.
    int StreamFreeBuffers(int voice);
    // Fills the next free buffer and queues it; starts (again) a stream that ran dry.
    void StreamPush(int voice, std::span<const std::int16_t> mono, int rate);

    // Loopback only: room to mix blocks of up to `frames` without allocating.
    void ReserveMix(int frames);
    // Loopback only: mixes the next `frames` stereo frames.
    void Render(std::int16_t* out, int frames);

  private:
    Backend() = default;
    bool _loopback = false;
    int _rate = 0;
    void* _device = nullptr;
    void* _context = nullptr;
    void (*_render)(void*, void*, int) = nullptr;
    std::vector<unsigned> _sources;
    struct Stream {
        std::array<unsigned, QueueLength> buffers{};
        int unqueued = 0;  // buffers never queued yet (at the start)
        bool open = false;
    };
    std::vector<Stream> _streams;
    std::vector<float> _floatMix;
};

}  // namespace engine::audio_al

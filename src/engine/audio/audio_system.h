#pragma once
// Sound for the whole run: the output (a sound card, or OpenAL Soft's loopback device
// that mixes on our own clock with no sound card), the pool of voices that sources play
// on, the clips, the mixer groups and the listener.
//
// Headless runs mix through the loopback device frame by frame, exactly the frames of
// each simulated frame, so a recording is as long as the simulated time and the same on
// every run. Nothing is heard there, so unless the mix is recorded it runs at a low rate,
// and only while a sound that ends by itself plays (loops and streams wait meanwhile).
// Every voice, stream buffer and scratch block is made when the system starts: playing,
// stopping and mixing never touch the heap.
//
// Failures never stop the game: no device means silence (one log line), a clip that
// does not load plays nothing (one line per clip), a full voice pool drops the sound
// (one line until a voice is free again).
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/pcm.h"
#include "engine/audio/speaker.h"
#include "engine/audio/wav_recorder.h"
#include "engine/core/engine_system.h"

namespace engine {

namespace audio_al {
class Backend;
}

enum class AudioOutput { Device = 0, Loopback = 1 };

struct AudioConfig {
    AudioOutput output = AudioOutput::Loopback;
    // Where the mix is recorded as a WAV file; empty: not recorded. A recorded run mixes
    // through the loopback device at full rate, in a window too.
    std::string recordPath;
    int recordRate = 44100;
    // The loopback device's rate when nobody listens to the mix.
    int silentRate = 8000;
    int voices = 48;
};

class AudioSystem : public EngineSystem {
  public:
    static constexpr int StreamBuffers = 4;
    static constexpr int StreamBlock = 512;  // samples per stream buffer
    static constexpr int MaxStreamRate = 22050;

    // Opens the output and registers the system with the running engine.
    static AudioSystem& Install(const AudioConfig& config);
    static AudioSystem* TryGet();

    explicit AudioSystem(const AudioConfig& config);
    ~AudioSystem() override;

    // False when there is no output at all: everything stays silent.
    bool hasOutput() const { return _backend != nullptr; }
    bool isLoopback() const;
    int mixRate() const;
    // Mono rate the engine synthesizer streams at (at most 22050 Hz, never above the mix).
    int streamRate() const;

    // ---- listener ----
    float listenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume);

    // ---- groups ----
    AudioMixerGroup& Master() { return *_groups.front(); }
    // The group of that name, made under Master when it does not exist yet; "" is Master.
    AudioMixerGroup& Group(const std::string& name);
    AudioMixerGroup* FindGroup(const std::string& name) const;

    // ---- clips ----
    AudioClip* LoadClip(const std::string& resourcePath);
    // A clip made in code (tests, tools), found later by `name` like a loaded one.
    AudioClip* AddClip(const std::string& name, const Pcm& pcm);

    // ---- voices (used by the sound components) ----
    // A playing sound: which voice and which use of it (a voice is reused once free).
    using Handle = std::int64_t;
    static constexpr Handle None = -1;
    // Starts `clip` for `owner`; None when no voice is free or nothing can play. A voice
    // whose clip has ended is free again at the next mix.
    Handle Play(AudioEmitter& owner, const AudioClip& clip, bool loop, float volumeScale,
                bool oneShot);
    void Stop(Handle voice);
    bool IsPlaying(Handle voice) const;
    // Seconds into its clip; 0 when the voice no longer plays it.
    float PlaybackTime(Handle voice) const;
    // Stops every voice `owner` plays, one-shots too (a source that goes away).
    void StopAll(const AudioEmitter& owner);
    int OneShotsPlaying(const AudioEmitter& owner) const;
    // A streamed voice that asks `owner` for samples every frame; None when none is free.
    Handle OpenStream(AudioEmitter& owner);
    void CloseStream(Handle voice) { Stop(voice); }

    // ---- the mix ----
    void Render() override;
    // Tests: every mixed frame (interleaved stereo) is also appended here.
    void SetCapture(std::vector<std::int16_t>* sink) { _capture = sink; }
    std::uint64_t framesMixed() const { return _framesMixed; }
    int freeVoices() const;
    // Someone gets the mix: a sound card, a recording or a capture.
    bool isHeard() const;

  private:
    struct Voice {
        AudioEmitter* owner = nullptr;
        bool inUse = false;
        bool oneShot = false;
        bool stream = false;
        bool loop = false;
        float volumeScale = 1.0f;
        VoiceSettings applied;  // what the device was last told, to skip repeats
        bool fresh = true;
        // A loop or a stream held still while nobody hears the mix: it never ends by
        // itself, so the mix can skip it until someone listens again.
        bool held = false;
        std::uint32_t serial = 0;
    };
    static constexpr int HandleSlots = 1024;
    int Find(Handle h) const;
    Handle HandleOf(int v) const {
        return static_cast<Handle>(_voices[static_cast<std::size_t>(v)].serial) * HandleSlots + v;
    }
    int TakeVoice();
    void ReleaseVoice(int v);
    void Apply(int v, bool force);
    void UpdateListener();
    void FeedStream(int v);
    void Hold(int v, bool held);
    void Mix(double seconds, bool anyVoiceSounds);

    std::unique_ptr<audio_al::Backend> _backend;
    AudioConfig _config;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> _clips;
    std::map<std::string, bool, std::less<>> _failedClips;
    std::vector<Voice> _voices;
    std::vector<std::int16_t> _streamScratch;
    std::vector<std::int16_t> _mixScratch;
    std::vector<std::int16_t>* _capture = nullptr;
    WavRecorder _recorder;
    Speaker _speaker;  // a window that records still plays what it records
    float _listenerVolume = 1.0f;
    bool _listenerDirty = true;
    bool _wasHeard = false;
    double _pendingFrames = 0.0;
    std::uint64_t _framesMixed = 0;
    bool _poolFullLogged = false;
    std::uint32_t _nextSerial = 1;
};

}  // namespace engine

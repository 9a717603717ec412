/*
 * Runs a fixed pool of voices on an OpenAL backend and owns the clips and mixer groups they use.
 * Play and OpenStream claim a voice and return a handle; Render, called once a frame, frees
 * finished voices, pulls fresh settings from each owner, feeds streams and, on a loopback device,
 * mixes the frame's worth of sound. That mix goes to the recorder, the speaker and the capture
 * buffer. When nobody can hear the result, most of this is skipped, but finite sounds still run to
 * their end. Without a backend, playing and loading quietly return nothing.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/audio_listener.h"
#include "engine/audio/clip_decoder.h"
#include "engine/audio/openal/al_backend.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/render/components/camera.h"

#ifndef SM_GENERATED_RESOURCES
#define SM_GENERATED_RESOURCES ""
#endif

namespace engine {
namespace {

constexpr int MixChunk = 2048;  // frames mixed per device call

// Where a clip's file is: the content folder first, then the clips the build made.
std::optional<std::string> LocateClip(const std::string& path) {
    for (const char* ext : {".ogg", ".wav"})
        if (auto p = Resources::Locate(path, ext)) return p;
    const std::string generated = SM_GENERATED_RESOURCES;
    // A path with ".." could climb out of the generated folder.
    if (generated.empty() || path.empty() || path.find("..") != std::string::npos)
        return std::nullopt;
    for (const char* ext : {".ogg", ".wav"}) {
        std::filesystem::path p = std::filesystem::path(generated) / (path + ext);
        // With an error code the check reports failure instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

// Compares what is sent to the device. The group is left out because its volume is already
// multiplied into volume when Apply calls this.
bool Same(const VoiceSettings& a, const VoiceSettings& b) {
    return a.volume == b.volume && a.pitch == b.pitch && a.spatial == b.spatial &&
           a.position == b.position && a.minDistance == b.minDistance &&
           a.maxDistance == b.maxDistance;
}

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Write time and size together tell whether the cached samples still match the file.
struct DecodedFile {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    std::shared_ptr<const Pcm> pcm;
};

// The samples of a clip file, decoded once per run: every engine of a run (each level
// of the tests and benchmarks builds a new one) would otherwise decode the music again.
// Keyed by the file and read again when it changes. Null with `error` set when the
// file cannot be read or decoded.
std::shared_ptr<const Pcm> DecodeFile(const std::string& file, std::string& error) {
    static std::map<std::string, DecodedFile> cache;
    std::error_code ec;
    // If the file's time or size cannot be read, the cache is neither used nor filled, and the
    // read below decides the outcome.
    const auto written = std::filesystem::last_write_time(file, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
    if (auto it = cache.find(file);
        it != cache.end() && !ec && it->second.written == written && it->second.size == size)
        return it->second.pcm;
    const auto bytes = ReadFile(file);
    if (!bytes) {
        error = "cannot be read";
        return nullptr;
    }
    auto pcm = DecodeClip(
        std::span(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()), error);
    if (!pcm) {
        error = "does not decode (" + error + ")";
        return nullptr;
    }
    auto shared = std::make_shared<const Pcm>(std::move(*pcm));
    if (!ec) cache[file] = {written, size, shared};
    return shared;
}

}  // namespace

AudioSystem* AudioSystem::TryGet() {
    Engine* e = Engine::TryCurrent();
    return e ? e->FindSystem<AudioSystem>() : nullptr;
}

// The engine takes ownership, so the system lives as long as the engine keeps it.
AudioSystem& AudioSystem::Install(const AudioConfig& config) {
    return static_cast<AudioSystem&>(
        Engine::Current().OwnSystem(std::make_unique<AudioSystem>(config)));
}

AudioSystem::AudioSystem(const AudioConfig& config) : _config(config) {
    // Master has to be the first group: lookups of the empty name, new groups and voices without a
    // group all use the front entry.
    _groups.push_back(std::make_unique<AudioMixerGroup>("Master", nullptr));
    const bool recording = !config.recordPath.empty();
    std::string error;
    // A recording skips the real device even when one is asked for, because the samples must pass
    // through Mix to be written. The speaker opened further down makes them audible.
    if (config.output == AudioOutput::Device && !recording) {
        _backend = audio_al::Backend::Open(false, 0, config.voices, error);
        if (!_backend) {
            // A machine without a sound card still runs the game: the loopback device mixes
            // on the game's clock and nobody hears it.
            Log::Warning("audio: " + error + ", the game plays silently");
            error.clear();
        }
    }
    if (!_backend) {
        const int rate = recording ? config.recordRate : config.silentRate;
        _backend = audio_al::Backend::Open(true, rate, config.voices, error);
        if (!_backend) Log::Warning("audio: " + error + ", the game plays silently");
    }
    if (_backend) {
        _voices.resize(static_cast<std::size_t>(_backend->voiceCount()));
        _streamScratch.resize(StreamBlock);
        if (_backend->loopback()) {
            // Two samples per frame, as the mix is stereo.
            _mixScratch.resize(static_cast<std::size_t>(MixChunk) * 2);
            _backend->ReserveMix(MixChunk);
        }
        if (recording) _recorder.Open(config.recordPath, 2, _backend->rate());
        if (recording && config.output == AudioOutput::Device) _speaker.Open(_backend->rate());
    }
}

// Buffers belong to the backend, so they are deleted while it still exists.
AudioSystem::~AudioSystem() {
    _recorder.Close();
    if (_backend)
        for (auto& [name, clip] : _clips) _backend->DeleteBuffer(clip->buffer());
    _clips.clear();
    _backend.reset();
}

bool AudioSystem::isLoopback() const { return _backend && _backend->loopback(); }
int AudioSystem::mixRate() const { return _backend ? _backend->rate() : 0; }
// Without a backend the mix rate is 0, and this still gives 8000.
int AudioSystem::streamRate() const { return std::clamp(mixRate(), 8000, MaxStreamRate); }

void AudioSystem::SetListenerVolume(float volume) {
    // NaN fails the comparison and becomes 0.
    _listenerVolume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
    _listenerDirty = true;
    // At once, so a sound started in the same frame already hears the new volume.
    if (_backend) _backend->SetListenerGain(_listenerVolume);
}

AudioMixerGroup* AudioSystem::FindGroup(const std::string& name) const {
    if (name.empty()) return _groups.front().get();
    for (const auto& g : _groups)
        if (g->name() == name) return g.get();
    return nullptr;
}

// An unknown name makes a new group directly under Master, so a misspelt one plays at Master's
// level. Groups are held by pointer, so references stay valid as the list grows.
AudioMixerGroup& AudioSystem::Group(const std::string& name) {
    if (AudioMixerGroup* g = FindGroup(name)) return *g;
    _groups.push_back(std::make_unique<AudioMixerGroup>(name, _groups.front().get()));
    return *_groups.back();
}

// Both results are remembered: a loaded clip is shared, and a failed path is logged once and not
// tried again. A missing backend is not recorded as a failure.
AudioClip* AudioSystem::LoadClip(const std::string& path) {
    if (auto it = _clips.find(path); it != _clips.end()) return it->second.get();
    if (!_backend || path.empty() || _failedClips.contains(path)) return nullptr;
    auto fail = [&](const std::string& why) -> AudioClip* {
        Log::Warning("audio: clip \"" + path + "\" " + why + "; it stays silent");
        _failedClips.emplace(path, true);
        return nullptr;
    };
    const auto file = LocateClip(path);
    if (!file) return fail("not found");
    std::string error;
    const auto pcm = DecodeFile(*file, error);
    if (!pcm) return fail(error);
    AudioClip* clip = AddClip(path, *pcm);
    if (!clip) return fail("was refused by the sound device");
    return clip;
}

// Reusing a name frees the old buffer and destroys the old clip object, so pointers to that clip
// end here.
AudioClip* AudioSystem::AddClip(const std::string& name, const Pcm& pcm) {
    if (!_backend || pcm.samples.empty()) return nullptr;
    const unsigned buffer = _backend->MakeBuffer(pcm);
    if (!buffer) return nullptr;
    auto clip = std::make_unique<AudioClip>(name, pcm.channels, pcm.rate, pcm.frames(), buffer);
    auto& slot = _clips[name];
    if (slot) _backend->DeleteBuffer(slot->buffer());
    slot = std::move(clip);
    return slot.get();
}

// Returns the lowest free slot without marking it; the caller sets inUse. The warning comes once
// per shortage and is armed again when a free voice is next found.
int AudioSystem::TakeVoice() {
    for (std::size_t i = 0; i < _voices.size(); ++i)
        if (!_voices[i].inUse) {
            _poolFullLogged = false;
            return static_cast<int>(i);
        }
    if (!_poolFullLogged && _backend) {
        Log::Warning("audio: all " + std::to_string(_voices.size()) +
                     " voices are busy; a sound is dropped");
        _poolFullLogged = true;
    }
    return -1;
}

void AudioSystem::ReleaseVoice(int v) {
    Voice& voice = _voices[static_cast<std::size_t>(v)];
    if (voice.stream) _backend->CloseStream(v);
    _backend->Stop(v);
    // Clearing the slot also drops its serial and owner, so old handles stop matching and no
    // pointer to the owner remains.
    voice = Voice{};
}

// A handle is serial * HandleSlots + slot. Serial 7 in slot 3 stops matching once slot 3 is taken
// again with serial 9, so an old handle cannot stop or query someone else's sound.
int AudioSystem::Find(Handle h) const {
    if (h < 0) return -1;
    const auto v = static_cast<int>(h % HandleSlots);
    if (v >= static_cast<int>(_voices.size())) return -1;
    const Voice& voice = _voices[static_cast<std::size_t>(v)];
    if (!voice.inUse || static_cast<Handle>(voice.serial) != h / HandleSlots) return -1;
    return v;
}

AudioSystem::Handle AudioSystem::Play(AudioEmitter& owner, const AudioClip& clip, bool loop,
                                      float volumeScale, bool oneShot) {
    if (!_backend) return None;
    const int v = TakeVoice();
    if (v < 0) return None;
    Voice& voice = _voices[static_cast<std::size_t>(v)];
    voice.owner = &owner;
    voice.inUse = true;
    voice.serial = _nextSerial++;
    voice.oneShot = oneShot;
    voice.loop = loop;
    voice.volumeScale = std::max(0.0f, Finite(volumeScale, 0.0f));
    voice.fresh = true;
    // Gain, pitch and placement go in before the start, so the first samples do not sound with the
    // slot's previous settings.
    Apply(v, true);
    _backend->Play(v, clip.buffer(), loop);
    return HandleOf(v);
}

void AudioSystem::Stop(Handle h) {
    if (const int v = Find(h); v >= 0) ReleaseVoice(v);
}

bool AudioSystem::IsPlaying(Handle h) const {
    const int v = Find(h);
    if (v < 0) return false;
    const Voice& voice = _voices[static_cast<std::size_t>(v)];
    // Streams count as playing until stopped, and a held voice is only paused, so the device's
    // answer is not asked for either.
    return voice.stream || voice.held || _backend->Playing(v);
}

float AudioSystem::PlaybackTime(Handle h) const {
    const int v = Find(h);
    return v < 0 ? 0.0f : _backend->Offset(v);
}

void AudioSystem::StopAll(const AudioEmitter& owner) {
    for (std::size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].inUse && _voices[i].owner == &owner) ReleaseVoice(static_cast<int>(i));
}

int AudioSystem::OneShotsPlaying(const AudioEmitter& owner) const {
    int n = 0;
    for (std::size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].inUse && _voices[i].owner == &owner && _voices[i].oneShot &&
            _backend->Playing(static_cast<int>(i)))
            ++n;
    return n;
}

int AudioSystem::freeVoices() const {
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.inUse; }));
}

AudioSystem::Handle AudioSystem::OpenStream(AudioEmitter& owner) {
    if (!_backend) return None;
    const int v = TakeVoice();
    if (v < 0) return None;
    // The voice is not marked yet, so a failure here leaves it free.
    if (!_backend->OpenStream(v)) return None;
    Voice& voice = _voices[static_cast<std::size_t>(v)];
    voice.owner = &owner;
    voice.inUse = true;
    voice.serial = _nextSerial++;
    voice.stream = true;
    voice.fresh = true;
    Apply(v, true);
    // Fills the free buffers at once instead of waiting for the next Render.
    FeedStream(v);
    return HandleOf(v);
}

// Asks the owner for its settings and sends the device only what changed. A fresh voice sends
// everything, since applied does not yet describe what the device holds. The owner must still be
// alive, which is why sources call StopAll before they go.
void AudioSystem::Apply(int v, bool force) {
    Voice& voice = _voices[static_cast<std::size_t>(v)];
    VoiceSettings s;
    voice.owner->GetVoiceSettings(s);
    const AudioMixerGroup* group = s.group ? s.group : _groups.front().get();
    // A source at 0.8 with a one-shot scale of 0.5 in a group at 0.5 plays at 0.2. Group changes
    // reach playing voices because this is worked out again on each call.
    s.volume =
        std::max(0.0f, Finite(s.volume, 0.0f)) * voice.volumeScale * group->EffectiveVolume();
    s.pitch = Finite(s.pitch, 1.0f);
    // A broken position keeps the last good one, or the origin on a new voice.
    if (!std::isfinite(s.position.x) || !std::isfinite(s.position.y) ||
        !std::isfinite(s.position.z))
        s.position = voice.applied.position;
    if (!force && !voice.fresh && Same(s, voice.applied)) return;
    const VoiceSettings& old = voice.applied;
    if (voice.fresh || s.volume != old.volume) _backend->SetGain(v, s.volume);
    if (voice.fresh || s.pitch != old.pitch) _backend->SetPitch(v, s.pitch);
    if (voice.fresh || s.spatial != old.spatial || s.position != old.position ||
        s.minDistance != old.minDistance || s.maxDistance != old.maxDistance)
        _backend->SetPlacement(v, s.spatial, s.position, s.minDistance, s.maxDistance);
    voice.applied = s;
    voice.fresh = false;
}

void AudioSystem::UpdateListener() {
    const Transform* at = nullptr;
    if (AudioListener* listener = AudioListener::Active())
        at = &listener->transform();
    else if (Camera* camera = Camera::main())
        at = &camera->transform();
    // With neither listener nor camera the ears stay where they were.
    if (at) _backend->SetListener(at->position(), at->forward(), at->up());
    if (_listenerDirty) {
        _backend->SetListenerGain(_listenerVolume);
        _listenerDirty = false;
    }
}

// A real device always counts as heard; a loopback mix only while it is being recorded or
// captured.
bool AudioSystem::isHeard() const {
    return _backend && (!_backend->loopback() || _recorder.isOpen() || _capture);
}

void AudioSystem::FeedStream(int v) {
    Voice& voice = _voices[static_cast<std::size_t>(v)];
    const int rate = streamRate();
    const bool heard = isHeard();
    // Tops up every buffer the device has finished with, so a slow frame queues several blocks at
    // once.
    for (int free = _backend->StreamFreeBuffers(v); free > 0; --free) {
        // Nobody hears an unrecorded loopback mix: the stream flows on silence instead
        // of synthesising sound no one gets.
        if (heard)
            voice.owner->FillStream(_streamScratch);
        else
            std::fill(_streamScratch.begin(), _streamScratch.end(), std::int16_t{0});
        _backend->StreamPush(v, _streamScratch, rate);
    }
}

void AudioSystem::Hold(int v, bool held) {
    Voice& voice = _voices[static_cast<std::size_t>(v)];
    // Pause and resume are sent only when the state changes, as Render calls this every frame.
    if (voice.held == held) return;
    voice.held = held;
    if (held)
        _backend->Pause(v);
    else
        _backend->Resume(v);
}

void AudioSystem::Mix(double seconds, bool anyVoiceSounds) {
    if (!_backend->loopback()) return;
    if (!anyVoiceSounds && !isHeard()) {
        // Nobody hears it and nothing in it has to reach its end: mixing silence for no
        // one would be a good share of a headless frame.
        _pendingFrames = 0.0;
        return;
    }
    // The fraction of a frame carries over: at 44100 Hz a step of 1/144 s is 306.25 frames, so 306
    // are mixed and 0.25 waits. Dropping it would make the sound fall behind the game.
    _pendingFrames += std::max(0.0, seconds) * _backend->rate();
    // A frame longer than a second (a stall, a debugger) mixes at most one second.
    _pendingFrames = std::min(_pendingFrames, static_cast<double>(_backend->rate()));
    auto frames = static_cast<int>(_pendingFrames);
    _pendingFrames -= frames;
    // Goes in pieces that fit the scratch buffer: 5000 frames become 2048, 2048 and 904.
    while (frames > 0) {
        const int n = std::min(frames, MixChunk);
        _backend->Render(_mixScratch.data(), n);
        const std::span<const std::int16_t> block(_mixScratch.data(),
                                                  static_cast<std::size_t>(n) * 2);
        _recorder.Write(block);
        _speaker.Push(block);
        if (_capture) _capture->insert(_capture->end(), block.begin(), block.end());
        _framesMixed += static_cast<std::uint64_t>(n);
        frames -= n;
    }
}

// Voices are updated before the mix, so the block rendered at the end already has this frame's
// settings.
void AudioSystem::Render() {
    if (!_backend) return;
    // Where the ears are and how loud each voice is only matter to someone listening;
    // the voices still play on (and end) when nobody does.
    const bool heard = isHeard();
    const bool woke = heard && !_wasHeard;
    _wasHeard = heard;
    if (heard) UpdateListener();
    bool anyVoiceSounds = false;
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        Voice& voice = _voices[i];
        if (!voice.inUse) continue;
        const int v = static_cast<int>(i);
        // Streams and held voices are exempt, since for them a device that is not playing does not
        // mean the sound is over.
        if (!voice.stream && !voice.held && !_backend->Playing(v)) {
            ReleaseVoice(v);  // a finished sound gives its voice back
            continue;
        }
        // Loops and streams have no end to reach, so they pause while unheard. Other sounds run
        // on, so their voices come free and isPlaying turns false on time.
        Hold(v, !heard && (voice.stream || voice.loop));
        if (voice.held) continue;
        anyVoiceSounds = true;
        if (heard) Apply(v, woke);
        if (voice.stream) FeedStream(v);
    }
    // Unscaled time keeps sound at its normal pace when game time is slowed or paused.
    Mix(Time::unscaledDeltaTime(), anyVoiceSounds);
}

}  // namespace engine

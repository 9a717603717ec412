/*
 * Drives OpenAL for a fixed set of voices, where a voice number indexes both its source and its
 * stream state. Open builds device, context and sources in that order, and on a failure returns
 * null while the destructor undoes whatever was reached. A voice then plays either one whole clip
 * buffer or a queue of small ones that StreamPush refills. In loopback mode the mix moves on only
 * when Render pulls it, arriving as floats and leaving as 16-bit samples. Source and buffer calls
 * act on the current context, which Open sets and the destructor clears.
 */
#include "engine/audio/openal/al_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::audio_al {

std::unique_ptr<Backend> Backend::Open(bool loopback, int rate, int voices, std::string& error) {
    // Our own log says what went wrong in one line; OpenAL's chatter stays quiet unless
    // someone asks for it.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    std::unique_ptr<Backend> b(new Backend());
    b->_loopback = loopback;
    ALCdevice* device = nullptr;
    std::vector<ALCint> attributes;
    if (loopback) {
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        if (!open) {
            error = "OpenAL has no loopback device";
            return nullptr;
        }
        device = open(nullptr);
        if (!device) {
            error = "the loopback device did not open";
            return nullptr;
        }
        b->_render = reinterpret_cast<void (*)(void*, void*, int)>(
            alcGetProcAddress(device, "alcRenderSamplesSOFT"));
        // Mixed as floats and turned into 16-bit samples here: OpenAL dithers its own
        // 16-bit output, and silence must stay exactly silent.
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,           ALC_FREQUENCY,   rate};
    } else {
        device = alcOpenDevice(nullptr);
        if (!device) {
            error = "no sound device";
            return nullptr;
        }
    }
    b->_device = device;
    // The closing 0 ends the attribute list. A sound card gets no ALC_FREQUENCY here and picks its
    // own rate, which is why the rate is read back below.
    attributes.insert(attributes.end(),
                      {ALC_MONO_SOURCES, std::max(voices, 16), ALC_HRTF_SOFT, ALC_FALSE, 0});
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context) {
        error = "the sound device refused a context";
        return nullptr;  // the destructor closes the device
    }
    b->_context = context;
    alcMakeContextCurrent(context);
    ALCint actualRate = rate;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &actualRate);
    b->_rate = actualRate > 0 ? actualRate : rate;
    // With rolloff 1 the gain falls in a straight line: reference 5, maximum 55 and distance 30
    // give 1 - 25/50 = 0.5.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    alDopplerFactor(0.0f);
    alGetError();
    // Sources are made one at a time so that a device with a lower limit still gives what it has:
    // asked for 64 and refused at the 41st, voiceCount() is 40.
    for (int i = 0; i < voices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        b->_sources.push_back(source);
    }
    b->_streams.resize(b->_sources.size());
    if (b->_sources.empty()) {
        error = "the sound device gave no sources";
        return nullptr;
    }
    return b;
}

// Streams go first, because OpenAL refuses to delete a buffer that a source still holds, and the
// context must be gone before its device closes. Clip buffers are not tracked here; DeleteBuffer
// is the caller's job.
Backend::~Backend() {
    if (_context) {
        for (std::size_t v = 0; v < _sources.size(); ++v) CloseStream(static_cast<int>(v));
        if (!_sources.empty())
            alDeleteSources(static_cast<ALsizei>(_sources.size()), _sources.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(_context));
    }
    if (_device) alcCloseDevice(static_cast<ALCdevice*>(_device));
}

unsigned Backend::MakeBuffer(const Pcm& pcm) {
    // OpenAL keeps the first error until it is read, so an old one is cleared here or it would be
    // blamed on this buffer.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void Backend::DeleteBuffer(unsigned buffer) {
    if (buffer) alDeleteBuffers(1, &buffer);
}

void Backend::Play(int voice, unsigned buffer, bool loop) {
    const ALuint s = _sources[voice];
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(s);
}

void Backend::Stop(int voice) {
    const ALuint s = _sources[voice];
    alSourceStop(s);
    // Letting go of the clip allows DeleteBuffer to succeed later; an open stream keeps its queue.
    if (!_streams[voice].open) alSourcei(s, AL_BUFFER, 0);
}

bool Backend::Playing(int voice) const {
    ALint state = AL_STOPPED;
    alGetSourcei(_sources[voice], AL_SOURCE_STATE, &state);
    // A paused voice counts as playing, so it is not mistaken for a finished one.
    return state == AL_PLAYING || state == AL_PAUSED;
}

void Backend::Pause(int voice) { alSourcePause(_sources[voice]); }

void Backend::Resume(int voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(_sources[voice], AL_SOURCE_STATE, &state);
    // alSourcePlay on a playing source would restart it from the beginning, and on a stopped one
    // would start it over.
    if (state == AL_PAUSED) alSourcePlay(_sources[voice]);
}

float Backend::Offset(int voice) const {
    ALfloat seconds = 0.0f;
    alGetSourcef(_sources[voice], AL_SEC_OFFSET, &seconds);
    return seconds;
}

void Backend::SetGain(int voice, float gain) { alSourcef(_sources[voice], AL_GAIN, gain); }

void Backend::SetPitch(int voice, float pitch) {
    alSourcef(_sources[voice], AL_PITCH, std::clamp(pitch, 0.05f, 8.0f));
}

void Backend::SetLoop(int voice, bool loop) {
    alSourcei(_sources[voice], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void Backend::SetPlacement(int voice, bool spatial, const glm::vec3& p, float minDistance,
                           float maxDistance) {
    const ALuint s = _sources[voice];
    if (!spatial) {
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
        return;
    }
    const float near = std::max(minDistance, 0.01f);
    alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
    // The game's world is left-handed (+Z forward, +X right); OpenAL's is right-handed.
    alSource3f(s, AL_POSITION, p.x, p.y, -p.z);
    alSourcef(s, AL_REFERENCE_DISTANCE, near);
    // The maximum stays above the reference distance, since the linear falloff divides by their
    // difference: 0 and 0 become 0.01 and 0.02.
    alSourcef(s, AL_MAX_DISTANCE, std::max(maxDistance, near + 0.01f));
    alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
}

void Backend::SetListener(const glm::vec3& p, const glm::vec3& f, const glm::vec3& u) {
    // Z is negated as in SetPlacement; both must agree or front and back would swap.
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void Backend::SetListenerGain(float gain) { alListenerf(AL_GAIN, gain); }

bool Backend::OpenStream(int voice) {
    Stream& st = _streams[voice];
    if (st.open) return true;
    alGetError();
    alGenBuffers(QueueLength, st.buffers.data());
    if (alGetError() != AL_NO_ERROR) return false;
    const ALuint s = _sources[voice];
    alSourceStop(s);
    // A source holding a clip does not accept a queue, and a looping one never reports buffers as
    // processed.
    alSourcei(s, AL_BUFFER, 0);
    alSourcei(s, AL_LOOPING, AL_FALSE);
    st.unqueued = QueueLength;
    st.open = true;
    return true;
}

void Backend::CloseStream(int voice) {
    Stream& st = _streams[voice];
    if (!st.open) return;
    const ALuint s = _sources[voice];
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);  // unqueues everything
    alDeleteBuffers(QueueLength, st.buffers.data());
    st = Stream{};
}

int Backend::StreamFreeBuffers(int voice) {
    Stream& st = _streams[voice];
    if (!st.open) return 0;
    ALint processed = 0;
    alGetSourcei(_sources[voice], AL_BUFFERS_PROCESSED, &processed);
    // After two pushes with nothing played yet this is 2 + 0; once the first has finished it is 2
    // + 1.
    return st.unqueued + processed;
}

void Backend::StreamPush(int voice, std::span<const std::int16_t> mono, int rate) {
    Stream& st = _streams[voice];
    if (!st.open) return;
    const ALuint s = _sources[voice];
    ALuint buffer = 0;
    if (st.unqueued > 0) {
        // The first four pushes walk the array from the front: unqueued 4 picks index 0, and 1
        // picks index 3.
        buffer = st.buffers[QueueLength - st.unqueued];
        --st.unqueued;
    } else {
        // With no finished buffer to take back, the id stays 0 and the block is dropped, so ask
        // StreamFreeBuffers before pushing.
        alSourceUnqueueBuffers(s, 1, &buffer);
        if (!buffer) return;
    }
    alBufferData(buffer, AL_FORMAT_MONO16, mono.data(),
                 static_cast<ALsizei>(mono.size() * sizeof(std::int16_t)), rate);
    alSourceQueueBuffers(s, 1, &buffer);
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(s);  // first fill, or the stream ran dry
}

void Backend::ReserveMix(int frames) { _floatMix.resize(static_cast<std::size_t>(frames) * 2); }

void Backend::Render(std::int16_t* out, int frames) {
    if (!_render || frames <= 0) return;
    if (_floatMix.size() < static_cast<std::size_t>(frames) * 2) ReserveMix(frames);
    _render(_device, _floatMix.data(), frames);
    for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * 2; ++i) {
        // Rounds to nearest, halves away from zero: 0.5 becomes 16383.5 and then 16384, while 0
        // becomes 0.5 and is cut back to 0.
        const float v = std::clamp(_floatMix[i], -1.0f, 1.0f) * 32767.0f;
        out[i] = static_cast<std::int16_t>(v + (v >= 0.0f ? 0.5f : -0.5f));
    }
}

}  // namespace engine::audio_al

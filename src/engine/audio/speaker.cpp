/*
 * Feeds ready-mixed stereo samples to SDL's audio queue. Open has to succeed first; until then
 * Push does nothing, and the destructor closes the device.
 */
#include "engine/audio/speaker.h"

#include <SDL.h>

#include <string>

#include "engine/base/log.h"

namespace engine {

Speaker::~Speaker() {
    if (_device) SDL_CloseAudioDevice(_device);
}

bool Speaker::Open(int rate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound card for the recorded mix (") + SDL_GetError() +
                     ")");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // With no format changes allowed, SDL converts where the card differs, so `have` needs no
    // check.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!_device) {
        Log::Warning(std::string("audio: no sound card for the recorded mix (") + SDL_GetError() +
                     ")");
        return false;
    }
    _rate = rate;
    // SDL opens devices paused.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void Speaker::Push(std::span<const std::int16_t> samples) {
    if (!_device || samples.empty()) return;
    const Uint32 waiting = SDL_GetQueuedAudioSize(_device);
    // In bytes: at 44100 Hz this is 11025 frames x 2 channels x 2 bytes = 44100.
    const auto quarterSecond = static_cast<Uint32>(_rate / 4 * 2 * sizeof(std::int16_t));
    if (waiting > quarterSecond) return;
    SDL_QueueAudio(_device, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

}  // namespace engine

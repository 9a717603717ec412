/*
 * Feeds a synthesizer into a streamed voice of the audio system. Awake builds the synthesizer,
 * OnEnable opens the stream, and the system then pulls samples and settings through the two
 * callbacks. The public fields are read on each callback, so a change is heard from the next block
 * on.
 */
#include "engine/audio/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

SM_DEFINE_COMPONENT(EngineSound) {
    f("rpm", &EngineSound::rpm);
    f("maxRPM", &EngineSound::maxRPM);
    f("pitchMultiplier", &EngineSound::pitchMultiplier);
    f("volume", &EngineSound::volume);
    f("cylinders", &EngineSound::cylinders);
    f("spatial", &EngineSound::spatial);
    f("minDistance", &EngineSound::minDistance);
    f("maxDistance", &EngineSound::maxDistance);
    f("output", &EngineSound::output);
}

EngineSound::~EngineSound() {
    // Voices keep a plain pointer to their owner, so they must let go before this object is gone.
    // The system may already have been destroyed.
    if (AudioSystem* s = AudioSystem::TryGet()) s->StopAll(*this);
}

void EngineSound::Awake() {
    AudioSystem* s = AudioSystem::TryGet();
    const int rate = s ? s->streamRate() : AudioSystem::MaxStreamRate;
    // Each engine gets its own noise sequence, so two cars never hiss in unison.
    const auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this) >> 4);
    _voice = std::make_unique<EngineVoice>(rate, seed ^ 0x9e3779b9u);
    // A group given through SetOutput before this point wins over the name in `output`, which is
    // not looked up again later.
    if (s && !_group) _group = &s->Group(output);
}

void EngineSound::OnEnable() {
    // Needs the synthesizer from Awake. With no free voice the handle is None, and nothing here
    // retries until the next enable.
    if (AudioSystem* s = AudioSystem::TryGet(); s && _voice) _stream = s->OpenStream(*this);
}

void EngineSound::OnDisable() {
    if (AudioSystem* s = AudioSystem::TryGet()) s->StopAll(*this);
    // The synthesizer is kept, so enabling again carries on from its last phase and smoothed rpm.
    _stream = AudioSystem::None;
}

bool EngineSound::isPlaying() const {
    AudioSystem* s = AudioSystem::TryGet();
    return s && s->IsPlaying(_stream);
}

void EngineSound::GetVoiceSettings(VoiceSettings& out) const {
    out.volume = volume;
    out.pitch = 1.0f;  // the voice itself follows the rpm
    out.spatial = spatial;
    out.position = transform().position();
    out.minDistance = minDistance;
    out.maxDistance = maxDistance;
    out.group = _group;
}

void EngineSound::FillStream(std::span<std::int16_t> out) {
    const std::size_t n = std::min(out.size(), _block.size());
    if (!_voice) {
        std::fill(out.begin(), out.end(), std::int16_t{0});
        return;
    }
    _voice->cylinders = cylinders;
    _voice->maxRpm = maxRPM;
    _voice->Render(std::span(_block.data(), n), rpm, pitchMultiplier);
    // Full scale maps to 32000, a little under the 16-bit limit: 0.5 becomes 16000.
    for (std::size_t i = 0; i < n; ++i)
        out[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(_block[i], -1.0f, 1.0f) * 32000.0f));
    // A request longer than `_block` gets silence for the rest, so no sample of `out` is left
    // unset.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), std::int16_t{0});
}

}  // namespace engine

#include "engine/audio/engine_voice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr int TableSize = 2048;
constexpr float TwoPi = 6.28318530718f;

// One sine period, looked up with linear interpolation: far cheaper than std::sin per
// harmonic per sample.
const std::array<float, TableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, TableSize + 1> t{};
        for (int i = 0; i <= TableSize; ++i) t[i] = std::sin(TwoPi * i / TableSize);
        return t;
    }();
    return table;
}

// `cycles` in [0, 2).
inline float Sine(float cycles) {
    const float frac = cycles >= 1.0f ? cycles - 1.0f : cycles;
    const float x = frac * TableSize;
    const int i = std::min(static_cast<int>(x), TableSize - 1);
    const float f = x - static_cast<float>(i);
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

// Each firing harmonic as sine and cosine parts (its strength and a small phase offset,
// so the sum is not a plain sawtooth): the second and third carry most of an engine's
// note, the rest fall off.
struct HarmonicTable {
    std::array<float, EngineVoice::Harmonics> sin{}, cos{};
};
const HarmonicTable& Harmonic() {
    static const HarmonicTable table = [] {
        constexpr std::array<float, EngineVoice::Harmonics> gain{1.0f, 0.85f, 0.6f,  0.42f,
                                                                 0.3f, 0.2f,  0.13f, 0.08f};
        constexpr std::array<float, EngineVoice::Harmonics> offset{0.0f,  0.13f, 0.41f, 0.07f,
                                                                   0.29f, 0.61f, 0.83f, 0.19f};
        HarmonicTable t;
        for (int k = 0; k < EngineVoice::Harmonics; ++k) {
            t.sin[k] = gain[k] * std::cos(TwoPi * offset[k]);
            t.cos[k] = gain[k] * std::sin(TwoPi * offset[k]);
        }
        return t;
    }();
    return table;
}

}  // namespace

EngineVoice::EngineVoice(int sampleRate, std::uint32_t seed)
    : _rate(std::max(1000, sampleRate)), _noiseState(seed ? seed : 1u) {
    SineTable();
    Harmonic();
}

float EngineVoice::NextNoise() {
    // xorshift32: cheap, deterministic for a seed, good enough for hiss.
    _noiseState ^= _noiseState << 13;
    _noiseState ^= _noiseState >> 17;
    _noiseState ^= _noiseState << 5;
    return static_cast<float>(_noiseState) * (2.0f / 4294967296.0f) - 1.0f;
}

void EngineVoice::Render(std::span<float> out, float rpm, float pitchMultiplier) {
    if (!(rpm >= 0.0f)) rpm = 0.0f;  // also NaN
    if (!(pitchMultiplier > 0.0f)) pitchMultiplier = 1.0f;
    const float top = std::max(maxRpm, idleRpm + 1.0f);
    rpm = std::min(rpm, top * 1.5f);
    if (_smoothedRpm < 0.0f) _smoothedRpm = rpm;
    const float glide = 1.0f - std::exp(-1.0f / (0.05f * _rate));
    const float cyl = static_cast<float>(std::clamp(cylinders, 1, 16));

    const float nyquist = 0.45f * _rate;
    const float perSample = 1.0f / _rate;
    const float perLoad = 1.0f / (top - idleRpm);
    const float hzPerRpm = cyl * 0.5f * pitchMultiplier / 60.0f;
    const HarmonicTable& harmonic = Harmonic();
    for (float& sample : out) {
        _smoothedRpm += (rpm - _smoothedRpm) * glide;
        const float heard = std::max(_smoothedRpm, idleRpm * 0.5f);
        const float load = std::clamp((heard - idleRpm) * perLoad, 0.0f, 1.0f);
        _firingHz = heard * hzPerRpm;
        const float step = _firingHz * perSample;
        _phase += step;
        if (_phase >= 1.0f) {
            _phase -= std::floor(_phase);
            // A new firing cycle: each combustion is a little stronger or weaker, and
            // pushes a puff of exhaust.
            _cycleGain = 1.0f + 0.18f * NextNoise();
            _pulse = 1.0f;
        }
        _halfPhase += 0.5f * step;
        if (_halfPhase >= 1.0f) _halfPhase -= std::floor(_halfPhase);

        // The harmonics by angle addition from the fundamental's sine and cosine: two
        // table reads a sample, whatever the count. Those above the Nyquist frequency
        // would fold back as whistles and are left out.
        const float s1 = Sine(_phase);
        const float c1 = Sine(_phase + 0.25f);
        const int count = _firingHz * Harmonics < nyquist
                              ? Harmonics
                              : static_cast<int>(nyquist / std::max(_firingHz, 1.0f));
        float sk = s1, ck = c1, tone = 0.0f;
        for (int k = 0; k < count; ++k) {
            tone += harmonic.sin[k] * sk + harmonic.cos[k] * ck;
            const float next = sk * c1 + ck * s1;
            ck = ck * c1 - sk * s1;
            sk = next;
        }
        // Half-order rumble: the crank turns once per two firings of a cylinder pair.
        tone += 0.35f * Sine(_halfPhase + 0.25f);
        tone *= _cycleGain * 0.32f;

        // Exhaust: noise band-passed between a low corner that rises with the engine and
        // a high one, louder with load, and pulsing with each firing.
        const float lowCut = std::min(0.45f, TwoPi * (120.0f + 500.0f * load) * perSample);
        const float highCut = std::min(0.9f, TwoPi * (1400.0f + 2600.0f * load) * perSample);
        const float n = NextNoise();
        _lowState += (n - _lowState) * highCut;
        _bandState += (_lowState - _bandState) * lowCut;
        const float band = _lowState - _bandState;
        const float fade = 6.0f * step;  // the puff dies away over a sixth of a cycle
        _pulse *= std::max(0.0f, 1.0f - fade + 0.5f * fade * fade);
        const float hiss = band * (0.35f + 0.65f * _pulse) * (0.08f + 0.5f * load);

        float mix = (tone + hiss) * (0.3f + 0.7f * load);
        // Keep the sum off a DC offset, and round its peaks off as a loud engine does.
        _dcState += (mix - _dcState) * 0.002f;
        mix -= _dcState;
        sample = mix / (1.0f + std::fabs(mix));
    }
}

}  // namespace engine

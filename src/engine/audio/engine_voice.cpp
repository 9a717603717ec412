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

inline float Sine(double cycles) {
    const double frac = cycles - std::floor(cycles);
    const double x = frac * TableSize;
    const int i = static_cast<int>(x);
    const float f = static_cast<float>(x - i);
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

// Strength of each firing harmonic: the second and third carry most of an engine's
// note, the rest fall off.
constexpr std::array<float, EngineVoice::Harmonics> HarmonicGain{1.0f, 0.85f, 0.6f,  0.42f,
                                                                 0.3f, 0.2f,  0.13f, 0.08f};
// Small offsets of each harmonic's phase so the sum is not a plain sawtooth.
constexpr std::array<float, EngineVoice::Harmonics> HarmonicPhase{0.0f,  0.13f, 0.41f, 0.07f,
                                                                  0.29f, 0.61f, 0.83f, 0.19f};

}  // namespace

EngineVoice::EngineVoice(int sampleRate, std::uint32_t seed)
    : _rate(std::max(1000, sampleRate)), _noiseState(seed ? seed : 1u) {
    SineTable();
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

    for (float& sample : out) {
        _smoothedRpm += (rpm - _smoothedRpm) * glide;
        const float heard = std::max(_smoothedRpm, idleRpm * 0.5f);
        const float load = std::clamp((heard - idleRpm) / (top - idleRpm), 0.0f, 1.0f);
        _firingHz = heard / 60.0f * cyl * 0.5f * pitchMultiplier;
        const double previous = _phase;
        _phase += _firingHz / _rate;
        if (std::floor(_phase) != std::floor(previous)) {
            // A new firing cycle: each combustion is a little stronger or weaker.
            _cycleGain = 1.0f + 0.18f * NextNoise();
        }
        if (_phase > 1e6) _phase -= 1e6;

        // Harmonics above the Nyquist frequency would fold back as whistles: leave them out.
        float tone = 0.0f;
        const float nyquist = 0.45f * _rate;
        for (int k = 0; k < Harmonics; ++k) {
            if (_firingHz * (k + 1) > nyquist) break;
            tone += HarmonicGain[k] * Sine(_phase * (k + 1) + HarmonicPhase[k]);
        }
        // Half-order rumble: the crank turns once per two firings of a cylinder pair.
        tone += 0.35f * Sine(_phase * 0.5 + 0.25);
        tone *= _cycleGain * 0.32f;

        // Exhaust: noise band-passed between a low corner that rises with the engine and
        // a high one, louder with load, and pulsing with each firing.
        const float lowCut = std::min(0.45f, TwoPi * (120.0f + 500.0f * load) / _rate);
        const float highCut = std::min(0.9f, TwoPi * (1400.0f + 2600.0f * load) / _rate);
        const float n = NextNoise();
        _lowState += (n - _lowState) * highCut;
        _bandState += (_lowState - _bandState) * lowCut;
        const float band = _lowState - _bandState;
        const double inCycle = _phase - std::floor(_phase);
        const float pulse = 0.35f + 0.65f * static_cast<float>(std::exp(-6.0 * inCycle));
        const float hiss = band * pulse * (0.08f + 0.5f * load);

        float mix = (tone + hiss) * (0.3f + 0.7f * load);
        // Keep the sum off a DC offset, and round its peaks off as a loud engine does.
        _dcState += (mix - _dcState) * 0.002f;
        mix -= _dcState;
        sample = mix / (1.0f + std::fabs(mix));
    }
}

}  // namespace engine

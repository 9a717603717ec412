#pragma once
// The sound of a combustion engine, made from numbers: the firing frequency
// (rpm / 60 x cylinders / 2) and its first harmonics with falling strengths, a half-order
// rumble from the crank, a little cycle-to-cycle unevenness, and exhaust noise that is
// band-passed, pulses with the firing and grows with engine speed. Engine speed glides
// (about 50 ms) so a jump in rpm bends the note instead of clicking. The phase runs on
// across calls, so consecutive blocks join without a seam.
#include <cstdint>
#include <span>

namespace engine {

class EngineVoice {
  public:
    static constexpr int Harmonics = 8;

    explicit EngineVoice(int sampleRate = 22050, std::uint32_t seed = 0x5eed1234u);

    int cylinders = 6;
    // The rpm the voice sounds quietest and lowest at; the loudness and the noise grow
    // from here to maxRpm.
    float idleRpm = 800.0f;
    float maxRpm = 7000.0f;

    // Next samples for the given engine speed and pitch multiplier; full scale is +-1.
    void Render(std::span<float> out, float rpm, float pitchMultiplier);
    // The frequency the cylinders fire at, after the glide, in Hz.
    float firingFrequency() const { return _firingHz; }
    int sampleRate() const { return _rate; }

  private:
    float NextNoise();

    int _rate;
    std::uint32_t _noiseState;
    float _smoothedRpm = -1.0f;
    float _firingHz = 0.0f;
    float _phase = 0.0f;      // where in the firing cycle we are, 0..1
    float _halfPhase = 0.0f;  // the same for the crank's half-order, 0..1
    float _pulse = 0.0f;      // the exhaust puff of this cycle, dying away
    float _cycleGain = 1.0f;  // this firing cycle's strength (the unevenness)
    float _lowState = 0.0f;   // the noise band-pass
    float _bandState = 0.0f;
    float _dcState = 0.0f;
};

}  // namespace engine

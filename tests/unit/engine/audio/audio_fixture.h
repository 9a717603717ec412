#pragma once
// A headless engine with the loopback audio system, a listener at the origin looking
// along +Z and every mixed frame captured, so a test can measure what it would hear.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_components.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace audio_test {

constexpr int Rate = 22050;

inline engine::Pcm Tone(float hz, float seconds, float amplitude = 0.5f) {
    engine::Pcm pcm;
    pcm.channels = 1;
    pcm.rate = Rate;
    const int n = static_cast<int>(seconds * Rate);
    for (int i = 0; i < n; ++i)
        pcm.samples.push_back(static_cast<std::int16_t>(
            std::lround(32767.0 * amplitude * std::sin(6.283185307 * hz * i / Rate))));
    return pcm;
}

// Power of `signal` at `hz` (Goertzel).
inline double PowerAt(const std::vector<float>& signal, double hz, int rate) {
    const double w = 6.283185307179586 * hz / rate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float x : signal) {
        const double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// The strongest frequency between lo and hi Hz, in steps of `step` Hz.
inline double PeakFrequency(const std::vector<float>& signal, int rate, double lo, double hi,
                            double step = 0.5) {
    double best = lo, bestPower = -1;
    for (double f = lo; f <= hi; f += step) {
        const double p = PowerAt(signal, f, rate);
        if (p > bestPower) {
            bestPower = p;
            best = f;
        }
    }
    return best;
}

class AudioFixture : public ::testing::Test {
  protected:
    void SetUp() override { Start(engine::AudioConfig{}); }

    void Start(engine::AudioConfig config) {
        audio = nullptr;
        e.reset();
        engine::Log::SetEcho(false);
        engine::Log::ClearLines();
        e = std::make_unique<engine::Engine>(engine::EngineOptions{true, SM_ASSET_DIR});
        config.silentRate = Rate;
        audio = &engine::AudioSystem::Install(config);
        audio->SetCapture(&mix);
        engine::RegisterAudioComponents();
        e->CreateScene("audio test");
        engine::GameObject* ears = engine::GameObject::Create("Ears");
        ears->AddComponent<engine::AudioListener>();
        mix.clear();
    }

    engine::AudioSource* MakeSource(const engine::Pcm& pcm, glm::vec3 position = {0, 0, 0},
                                    bool spatial = false) {
        engine::GameObject* o = engine::GameObject::Create("Source");
        o->transform().SetPosition(position);
        auto* source = o->AddComponent<engine::AudioSource>();
        source->spatial = spatial;
        source->SetClip(audio->AddClip("test/" + std::to_string(++clips), pcm));
        return source;
    }

    // Runs frames and returns the RMS (16-bit scale, both channels) of what they mixed.
    double Listen(int frames) {
        const std::size_t from = mix.size();
        e->RunFrames(frames);
        double sum = 0;
        for (std::size_t i = from; i < mix.size(); ++i) sum += double(mix[i]) * mix[i];
        const std::size_t n = mix.size() - from;
        return n ? std::sqrt(sum / n) : 0.0;
    }

    // The left channel of the mix from sample frame `from`, as floats.
    std::vector<float> Left(std::size_t fromFrame = 0) const {
        std::vector<float> out;
        for (std::size_t i = fromFrame * 2; i + 1 < mix.size(); i += 2)
            out.push_back(mix[i] / 32768.0f);
        return out;
    }

    std::vector<std::int16_t> mix;  // before the engine: it outlives every mix
    std::unique_ptr<engine::Engine> e;
    engine::AudioSystem* audio = nullptr;
    int clips = 0;
};

}  // namespace audio_test

// The engine voice: its note follows the rpm (measured on the signal), glides rather
// than jumps, joins its blocks without a seam, and is an engine rather than a beep
// (many harmonics and noise, louder as it revs).
#include "engine/audio/engine_voice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio_fixture.h"
#include "engine/audio/engine_sound.h"

namespace {

constexpr int Rate = 22050;

std::vector<float> Render(engine::EngineVoice& v, float rpm, float seconds, float pitch = 1.0f) {
    std::vector<float> out(static_cast<std::size_t>(seconds * Rate));
    for (std::size_t at = 0; at < out.size(); at += 512)
        v.Render(std::span(out).subspan(at, std::min<std::size_t>(512, out.size() - at)), rpm,
                 pitch);
    return out;
}

double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    return std::sqrt(sum / s.size());
}

TEST(EngineVoice, TheNoteIsTheFiringFrequencyAndRisesWithTheRpm) {
    // Six cylinders fire three times a revolution: rpm / 60 x 3.
    const std::pair<float, double> rows[] = {
        {1200, 60}, {2000, 100}, {3000, 150}, {4500, 225}, {6000, 300}};
    double previous = 0;
    for (auto [rpm, hz] : rows) {
        SCOPED_TRACE(rpm);
        engine::EngineVoice v(Rate);
        Render(v, rpm, 0.3f);  // past the glide
        const double peak = audio_test::PeakFrequency(Render(v, rpm, 0.5f), Rate, 40, 400);
        EXPECT_NEAR(peak, hz, hz * 0.03);
        EXPECT_GT(peak, previous);
        previous = peak;
    }
}

TEST(EngineVoice, ThePitchMultiplierScalesTheNote) {
    engine::EngineVoice v(Rate);
    Render(v, 3000, 0.3f, 1.2f);
    EXPECT_NEAR(audio_test::PeakFrequency(Render(v, 3000, 0.5f, 1.2f), Rate, 40, 400), 180.0, 5.0);
}

TEST(EngineVoice, ARpmJumpGlidesOverAboutFiftyMilliseconds) {
    engine::EngineVoice v(Rate);
    Render(v, 1000, 0.3f);
    std::vector<float> block(Rate / 100);  // 10 ms
    v.Render(block, 5000, 1.0f);
    const float after10ms = v.firingFrequency();
    EXPECT_GT(after10ms, 50.0f);   // moving...
    EXPECT_LT(after10ms, 150.0f);  // ...but far from 250 Hz yet
    Render(v, 5000, 0.3f);
    EXPECT_NEAR(v.firingFrequency(), 250.0f, 1.0f);
}

TEST(EngineVoice, BlocksJoinWithoutASeam) {
    // The same second rendered in one block and in ragged blocks is the same sound.
    engine::EngineVoice whole(Rate, 42), pieces(Rate, 42);
    std::vector<float> a(Rate), b(Rate);
    whole.Render(a, 3300, 1.0f);
    for (std::size_t at = 0, n = 1; at < b.size(); at += n, n = n % 700 + 37)
        pieces.Render(std::span(b).subspan(at, std::min(n, b.size() - at)), 3300, 1.0f);
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-4f) << i;
}

TEST(EngineVoice, ItSoundsLikeAnEngineNotABeep) {
    engine::EngineVoice v(Rate);
    Render(v, 4000, 0.3f);
    const auto s = Render(v, 4000, 1.0f);
    // Firing at 200 Hz: several of its harmonics carry real power, not the fundamental alone.
    const double f0 = audio_test::PowerAt(s, 200, Rate);
    int strong = 0;
    for (int k = 2; k <= 6; ++k)
        if (audio_test::PowerAt(s, 200.0 * k, Rate) > 0.05 * f0) ++strong;
    EXPECT_GE(strong, 4);
}

// Mean power between the harmonics of `f0`, where a pure tone has none: the exhaust noise.
double NoiseFloor(const std::vector<float>& s, double f0) {
    double sum = 0;
    for (int k = 4; k < 16; ++k) sum += audio_test::PowerAt(s, (k + 0.25) * f0, Rate);
    return sum / 12;
}

TEST(EngineVoice, ItsExhaustNoiseGrowsWithTheRpm) {
    engine::EngineVoice idle(Rate), revving(Rate);
    Render(idle, 1000, 0.3f);
    Render(revving, 6000, 0.3f);
    const double quiet = NoiseFloor(Render(idle, 1000, 1.0f), 50.0);
    const double loud = NoiseFloor(Render(revving, 6000, 1.0f), 300.0);
    std::vector<float> sine(Rate);
    for (int i = 0; i < Rate; ++i) sine[i] = 0.5f * std::sin(6.2831853f * 300.0f * i / Rate);
    EXPECT_GT(quiet, 1000.0 * NoiseFloor(sine, 300.0));
    EXPECT_GT(loud, 3.0 * quiet);
}

TEST(EngineVoice, ItIsLouderRevvingThanIdling) {
    engine::EngineVoice idle(Rate), revving(Rate);
    Render(idle, 800, 0.3f);
    Render(revving, 6000, 0.3f);
    EXPECT_GT(Rms(Render(revving, 6000, 1.0f)), 1.5 * Rms(Render(idle, 800, 1.0f)));
}

TEST(EngineVoice, NonsenseInputsGiveABoundedSignal) {
    engine::EngineVoice v(Rate);
    for (float rpm : {-500.0f, std::nanf(""), 1e9f, std::numeric_limits<float>::infinity()})
        for (float pitch : {0.0f, -1.0f, std::nanf(""), 1.0f}) {
            std::vector<float> s(1000);
            v.Render(s, rpm, pitch);
            for (float x : s) ASSERT_TRUE(std::isfinite(x) && std::fabs(x) <= 1.0f);
        }
}

class EngineSoundStream : public audio_test::AudioFixture {};

TEST_F(EngineSoundStream, TheRecordedNoteRisesWithTheRpmInput) {
    engine::GameObject* car = engine::GameObject::Create("Car");
    auto* synth = car->AddComponent<engine::EngineSound>();
    synth->spatial = false;
    synth->rpm = 1500;
    Listen(30);
    EXPECT_TRUE(synth->isPlaying());
    std::size_t from = mix.size() / 2;
    Listen(30);
    const double low = audio_test::PeakFrequency(Left(from), Rate, 40, 400);
    synth->rpm = 4500;
    Listen(30);
    from = mix.size() / 2;
    Listen(30);
    const double high = audio_test::PeakFrequency(Left(from), Rate, 40, 400);
    EXPECT_NEAR(low, 75.0, 3.0);
    EXPECT_NEAR(high, 225.0, 6.0);
}

TEST_F(EngineSoundStream, TheStreamNeverRunsDryAndStopsWithItsObject) {
    engine::GameObject* car = engine::GameObject::Create("Car");
    auto* synth = car->AddComponent<engine::EngineSound>();
    synth->spatial = false;
    Listen(5);
    // Every 10 ms stretch of the mix carries sound: no gap between buffers.
    const std::size_t from = mix.size();
    Listen(120);
    const std::size_t stretch = Rate / 100 * 2;
    for (std::size_t at = from; at + stretch <= mix.size(); at += stretch) {
        double sum = 0;
        for (std::size_t i = at; i < at + stretch; ++i) sum += double(mix[i]) * mix[i];
        ASSERT_GT(std::sqrt(sum / stretch), 50.0) << "silent stretch at sample " << at;
    }
    const int free = audio->freeVoices();
    car->SetActive(false);
    EXPECT_EQ(audio->freeVoices(), free + 1);
    Listen(2);
    EXPECT_EQ(Listen(3), 0.0);
}

}  // namespace

// The output side: the loopback mix is exactly as long as the simulated time and can be
// recorded; a machine without a sound card, a missing or broken clip go on silently with
// one log line; a steady frame of sound allocates nothing.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "audio_fixture.h"
#include "engine/audio/clip_decoder.h"
#include "engine/audio/engine_sound.h"
#include "engine/base/files.h"
#include "engine/core/resources.h"
#include "support/heap_counter.h"

namespace {

namespace fs = std::filesystem;
using audio_test::AudioFixture;
using audio_test::Tone;

int LinesContaining(const std::string& text) {
    int n = 0;
    for (const auto& l : engine::Log::Lines())
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

class AudioOutput : public AudioFixture {};

TEST_F(AudioOutput, TheMixIsAsLongAsTheSimulatedTimeAndARecordingHoldsAllOfIt) {
    const fs::path wav = fs::path(SM_TEST_OUT) / "audio_output_record.wav";
    fs::create_directories(wav.parent_path());
    engine::AudioConfig config;
    config.recordPath = wav.string();
    Start(config);
    EXPECT_EQ(audio->mixRate(), 44100);
    MakeSource(Tone(440, 5.0f))->Play();
    e->RunFrames(150);  // 2.5 s at 60 frames a second
    EXPECT_EQ(audio->framesMixed(), 110250u);
    e.reset();  // closes the recording
    std::string error;
    const auto pcm = engine::DecodeClip(
        [&] {
            auto t = engine::ReadFile(wav);
            return std::vector<unsigned char>(t->begin(), t->end());
        }(),
        error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_NEAR(pcm->seconds(), 2.5f, 1e-3f);
}

TEST_F(AudioOutput, NobodyListeningMixesAtALowRate) {
    EXPECT_TRUE(audio->isLoopback());
    Start(engine::AudioConfig{});
    engine::AudioConfig quiet;
    audio = nullptr;
    e.reset();
    e = std::make_unique<engine::Engine>(engine::EngineOptions{true, SM_ASSET_DIR});
    auto& a = engine::AudioSystem::Install(quiet);
    EXPECT_LE(a.mixRate(), 11025);
    EXPECT_LE(a.streamRate(), a.mixRate());
}

TEST_F(AudioOutput, WithoutASoundCardTheGameGoesOnSilentlyAfterOneLine) {
    audio = nullptr;
    e.reset();
    engine::Log::ClearLines();
    // No driver of that name exists, so no device opens.
    ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    e = std::make_unique<engine::Engine>(engine::EngineOptions{true, SM_ASSET_DIR});
    engine::AudioConfig device;
    device.output = engine::AudioOutput::Device;
    auto& a = engine::AudioSystem::Install(device);
    ::unsetenv("ALSOFT_DRIVERS");
    // OpenAL reads its driver list once per process: after other tests it may already
    // have found this machine's sound card.
    if (!a.isLoopback()) GTEST_SKIP() << "a sound card opened; run this test on its own";
    EXPECT_EQ(LinesContaining("the game plays silently"), 1);
    e->CreateScene("s");
    engine::RegisterAudioComponents();
    auto* source = engine::GameObject::Create("S")->AddComponent<engine::AudioSource>();
    source->SetClip(a.AddClip("tone", Tone(440, 1.0f)));
    source->Play();  // whatever the fallback is, playing never throws or crashes
    e->RunFrames(5);
    EXPECT_EQ(LinesContaining("the game plays silently"), 1);
}

TEST_F(AudioOutput, ClipsLoadByResourcePathOnceAndBadOnesStaySilentWithOneLine) {
    engine::AudioClip* click = engine::AudioClip::Load("Sounds/UI/Click");
    ASSERT_NE(click, nullptr) << "the build synthesises the game's clips";
    EXPECT_EQ(click, engine::AudioClip::Load("Sounds/UI/Click"));
    EXPECT_EQ(click->channels(), 1);
    EXPECT_EQ(click->frequency(), 22050);

    // A content folder with a clip that is not a sound.
    const fs::path root = fs::path(SM_TEST_OUT) / "audio_bad_assets";
    fs::create_directories(root / "Resources/Sounds");
    std::ofstream(root / "Resources/Sounds/Broken.ogg") << "OggS but then nothing sensible at all";
    const std::string saved = engine::Resources::AssetRoot();
    engine::Resources::SetRoot(root.string());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine::AudioClip::Load("Sounds/Broken"), nullptr);
        EXPECT_EQ(engine::AudioClip::Load("Sounds/Missing"), nullptr);
        EXPECT_EQ(engine::AudioClip::Load("../../etc/passwd"), nullptr);
    }
    engine::Resources::SetRoot(saved);
    EXPECT_EQ(LinesContaining("clip \"Sounds/Broken\" does not decode"), 1);
    EXPECT_EQ(LinesContaining("clip \"Sounds/Missing\" not found"), 1);
    // A source with no clip plays nothing and says nothing more.
    engine::AudioSource* source = MakeSource(Tone(1, 0.01f));
    source->SetClip(nullptr);
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Listen(3), 0.0);
}

TEST_F(AudioOutput, ASteadyFrameOfSoundAllocatesNothing) {
    engine::AudioSource* music = MakeSource(Tone(220, 0.5f));
    music->loop = true;
    music->Play();
    engine::AudioSource* moving = MakeSource(Tone(330, 0.3f), {0, 0, 5}, true);
    moving->loop = true;
    moving->Play();
    engine::AudioClip* blip = audio->AddClip("blip", Tone(990, 0.02f));
    auto* synth = engine::GameObject::Create("Engine")->AddComponent<engine::EngineSound>();
    audio->SetCapture(nullptr);
    e->RunFrames(30);  // warm: every voice has played and been given back once
    for (int i = 0; i < 20; ++i) moving->PlayOneShot(blip);
    e->RunFrames(30);
    heap_counter::Scope scope;
    for (int frame = 0; frame < 120; ++frame) {
        synth->rpm = 1000.0f + 40.0f * frame;
        moving->transform().SetPosition({std::sin(frame * 0.1f) * 10.0f, 0, 5});
        moving->pitch = 1.0f + 0.002f * frame;
        if (frame % 10 == 0) moving->PlayOneShot(blip);
        e->RunFrame();
    }
    EXPECT_EQ(scope.Count(), 0u);
}

}  // namespace

// What reaches the ears: sources, loops and one-shots, mixer groups and their mutes, the
// listener volume and the fall-off of 3D sources with distance, measured on the mix.
#include "audio_fixture.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/render_system.h"

namespace {

using audio_test::AudioFixture;
using audio_test::Tone;

// Tests play pure tones and compare the RMS that Listen returns. Most let a frame or two pass
// after a change before they measure, so that fades do not blur the level, and most clips last 2
// seconds, far longer than the frames run, so that a sound does not end by itself in
// mid-measurement.
class AudioMixing : public AudioFixture {};

TEST_F(AudioMixing, APlayingSourceIsHeardAndAStoppedOneIsNot) {
    engine::AudioSource* source = MakeSource(Tone(440, 2.0f));
    EXPECT_EQ(Listen(3), 0.0);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Listen(1);  // the device fades a new voice in
    const double playing = Listen(10);
    // A sine at half of full scale has an RMS near 11585 (16383 divided by the root of 2), so 2000
    // proves a clear sound without fixing the exact gain.
    EXPECT_GT(playing, 2000.0);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Listen(1);
    EXPECT_EQ(Listen(5), 0.0);
}

TEST_F(AudioMixing, AClipEndsUnlessItLoops) {
    engine::AudioSource* once = MakeSource(Tone(300, 0.1f));
    engine::AudioSource* looped = MakeSource(Tone(500, 0.1f));
    looped->loop = true;
    once->Play();
    looped->Play();
    Listen(30);  // half a second: five times the clip
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    looped->Stop();
    Listen(2);
    EXPECT_EQ(Listen(3), 0.0);
}

TEST_F(AudioMixing, OneShotsLayerOnTopAndGiveTheirVoicesBack) {
    engine::AudioSource* source = MakeSource(Tone(440, 1.0f));
    engine::AudioClip* blip = audio->AddClip("blip", Tone(880, 0.05f));
    // The count is taken before anything plays and later checks are relative to it, so the test
    // does not depend on the size of the voice pool.
    const int free = audio->freeVoices();
    source->PlayOneShot(blip);
    source->PlayOneShot(blip, 0.5f);
    EXPECT_EQ(source->oneShotsPlaying(), 2);
    EXPECT_EQ(audio->freeVoices(), free - 2);
    // Twelve frames are 0.2 seconds, four times the length of the blip, so both one-shots have
    // ended and their voices must be back.
    Listen(12);
    EXPECT_EQ(source->oneShotsPlaying(), 0);
    EXPECT_EQ(audio->freeVoices(), free);
}

// Each row: what is done to the groups or the listener, and the share of the plain
// level that is still heard.
struct GroupCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; they reach the system
    // only through their argument.
    void (*apply)(engine::AudioSystem&);
    double share;
};

TEST_F(AudioMixing, GroupsAndTheListenerScaleOrSilenceWhatPlaysThroughThem) {
    const GroupCase cases[] = {
        {"nothing changed", [](engine::AudioSystem&) {}, 1.0},
        {"the source's group at half",
         [](engine::AudioSystem& a) { a.Group("Effects").SetVolume(0.5f); }, 0.5},
        {"the source's group muted",
         [](engine::AudioSystem& a) { a.Group("Effects").SetMute(true); }, 0.0},
        {"Master muted", [](engine::AudioSystem& a) { a.Master().SetMute(true); }, 0.0},
        {"Master at half and the group at half",
         [](engine::AudioSystem& a) {
             // Volumes multiply down the chain from group to Master: 0.5 * 0.5 leaves 0.25 of the
             // plain level.
             a.Master().SetVolume(0.5f);
             a.Group("Effects").SetVolume(0.5f);
         },
         0.25},
        {"another group muted", [](engine::AudioSystem& a) { a.Group("Music").SetMute(true); },
         1.0},
        {"the listener at 0", [](engine::AudioSystem& a) { a.SetListenerVolume(0.0f); }, 0.0},
        {"a group volume above 1 (clamped)",
         [](engine::AudioSystem& a) { a.Group("Effects").SetVolume(7.0f); }, 1.0},
        {"a group volume of NaN (read as 0)",
         [](engine::AudioSystem& a) { a.Group("Effects").SetVolume(std::nanf("")); }, 0.0},
    };
    double plain = 0;
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row keeps one row's mutes and volumes out of the next. The source
        // must be made after this call, because Start destroys the old engine and replaces the
        // audio system.
        Start(engine::AudioConfig{});
        engine::AudioSource* source = MakeSource(Tone(440, 2.0f, 0.3f));
        source->output = "Effects";
        c.apply(*audio);
        source->Play();
        Listen(2);
        const double level = Listen(10);
        // The first row sets the reference for all the others, so the row that changes nothing
        // must stay at the top.
        if (plain == 0) plain = level;
        EXPECT_NEAR(level / plain, c.share, 0.04);
    }
}

TEST_F(AudioMixing, A3DSourceIsFullUpToMinDistanceAndFadesLinearlyToSilenceAtMaxDistance) {
    // min 2 m, max 20 m: ahead of the listener so both ears hear it alike.
    const std::pair<float, double> rows[] = {{1.0f, 1.0},  {2.0f, 1.0},   {6.5f, 0.75},
                                             {11.0f, 0.5}, {15.5f, 0.25}, {20.0f, 0.0},
                                             {40.0f, 0.0}};
    // The expected share between the two distances is (20 - d) / 18: at 6.5 m that is 13.5 / 18 =
    // 0.75, at 11 m it is 9 / 18 = 0.5. The first row lies inside the minimum distance and
    // supplies the full level.
    double full = 0;
    for (auto [distance, share] : rows) {
        SCOPED_TRACE(distance);
        Start(engine::AudioConfig{});
        engine::AudioSource* source = MakeSource(Tone(440, 2.0f), {0, 0, distance}, true);
        source->minDistance = 2.0f;
        source->maxDistance = 20.0f;
        source->Play();
        Listen(2);
        const double level = Listen(10);
        if (full == 0) full = level;
        EXPECT_NEAR(level / full, share, 0.04);
    }
}

TEST_F(AudioMixing, WithoutAListenerTheMainCameraHears) {
    // The fixture's listener sits at the origin and has to go first, or it could be the one that
    // hears. The removal is immediate, so no frame is run with it.
    for (engine::AudioListener* l : e->FindObjectsOfType<engine::AudioListener>())
        engine::DestroyImmediate(&l->gameObject());
    engine::render::DeviceConfig display;
    display.mode = engine::render::DeviceMode::Null;
    engine::RenderSystem::Install(display);
    engine::GameObject* lens = engine::GameObject::Create("Main Camera");
    lens->tag = "MainCamera";
    lens->transform().SetPosition({100, 0, 0});
    lens->AddComponent<engine::Camera>();
    // A sound by the camera is heard in full; one at the origin is beyond its reach.
    engine::AudioSource* byCamera = MakeSource(Tone(440, 2.0f), {100, 0, 1}, true);
    byCamera->minDistance = 2.0f;
    byCamera->maxDistance = 20.0f;
    byCamera->Play();
    Listen(2);
    EXPECT_GT(Listen(10), 2000.0);
    // Stopped so that the next reading holds the second source alone.
    byCamera->Stop();
    engine::AudioSource* atOrigin = MakeSource(Tone(440, 2.0f), {0, 0, 1}, true);
    atOrigin->minDistance = 2.0f;
    atOrigin->maxDistance = 20.0f;
    atOrigin->Play();
    Listen(2);
    // The camera is about 100 m from this source, five times its maximum distance. Were the ears
    // still at the origin, 1 m away, it would sound at full level.
    EXPECT_EQ(Listen(10), 0.0);
}

TEST_F(AudioMixing, A2DSourceIgnoresWhereItIs) {
    engine::AudioSource* near = MakeSource(Tone(440, 2.0f));
    near->Play();
    Listen(2);
    // The level is kept as a plain number because Start below ends the engine that owns the first
    // source.
    const double atOrigin = Listen(10);
    Start(engine::AudioConfig{});
    engine::AudioSource* far = MakeSource(Tone(440, 2.0f), {300, 0, 900}, false);
    far->Play();
    Listen(2);
    EXPECT_NEAR(Listen(10) / atOrigin, 1.0, 0.03);
}

TEST_F(AudioMixing, A3DSourceToTheRightIsLouderInTheRightEar) {
    engine::AudioSource* source = MakeSource(Tone(440, 2.0f), {5, 0, 0}, true);
    // At 5 m the source is well within this minimum distance, so distance takes nothing off and
    // the difference between the ears comes from direction alone.
    source->minDistance = 10.0f;
    source->Play();
    Listen(2);
    // The mix is interleaved, left then right, and holds whole pairs, so this index is even and
    // starts on a left sample.
    const std::size_t from = mix.size();
    Listen(10);
    double left = 0, right = 0;
    for (std::size_t i = from; i + 1 < mix.size(); i += 2) {
        left += double(mix[i]) * mix[i];
        right += double(mix[i + 1]) * mix[i + 1];
    }
    // The sums are of squares, so a factor of 4 in power means at least twice the amplitude.
    EXPECT_GT(right, 4.0 * left);
}

TEST_F(AudioMixing, PitchRaisesTheNoteHeard) {
    engine::AudioSource* source = MakeSource(Tone(400, 2.0f));
    source->pitch = 1.5f;
    source->Play();
    Listen(2);
    // Left counts in sample frames while the mix counts single samples, two to a frame, hence the
    // division.
    const std::size_t from = mix.size() / 2;
    Listen(20);
    // 400 Hz at pitch 1.5 should be heard at 600 Hz. The search from 300 to 800 Hz includes 400,
    // so a pitch that had no effect would be found there and fail.
    EXPECT_NEAR(audio_test::PeakFrequency(Left(from), audio_test::Rate, 300, 800, 1.0), 600.0, 4.0);
}

TEST_F(AudioMixing, DisablingOrDestroyingASourceSilencesItAndFreesItsVoices) {
    engine::AudioSource* a = MakeSource(Tone(440, 2.0f));
    engine::AudioSource* b = MakeSource(Tone(550, 2.0f));
    const int free = audio->freeVoices();
    a->Play();
    b->Play();
    b->PlayOneShot(a->clip());
    // Three voices are in use: one for each source's Play and one for the one-shot on b, which
    // borrows a's clip but belongs to b.
    EXPECT_EQ(audio->freeVoices(), free - 3);
    a->SetEnabled(false);
    engine::Destroy(&b->gameObject());
    Listen(2);
    EXPECT_EQ(audio->freeVoices(), free);
    EXPECT_EQ(Listen(3), 0.0);
}

TEST_F(AudioMixing, AFullVoicePoolDropsTheSoundWithOneLogLineAndRecovers) {
    engine::AudioConfig small;
    small.voices = 4;
    Start(small);
    engine::AudioSource* source = MakeSource(Tone(440, 0.05f));
    // The pool size is read back and not assumed to be the 4 requested; the loop then asks for
    // three voices more than there are.
    const int voices = audio->freeVoices();
    ASSERT_GE(voices, 4);
    // No frame runs between these calls, so no voice can end and be reused, and exactly the last
    // three are dropped.
    for (int i = 0; i < voices + 3; ++i) source->PlayOneShot(source->clip());
    EXPECT_EQ(source->oneShotsPlaying(), voices);
    int lines = 0;
    for (const auto& l : engine::Log::Lines())
        if (l.text.find("voices are busy") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    Listen(10);  // they end
    source->PlayOneShot(source->clip());
    EXPECT_EQ(source->oneShotsPlaying(), 1);
}

TEST_F(AudioMixing, BadSettingsNeverBreakTheMix) {
    engine::AudioSource* source = MakeSource(Tone(440, 2.0f), {0, 0, 3}, true);
    // These values are wrong before the voice starts; the infinite pitch and the NaN position
    // further down arrive while it is playing, so both paths are covered.
    source->pitch = -2.0f;
    source->volume = std::nanf("");
    source->minDistance = -5.0f;
    source->maxDistance = -1.0f;
    source->Play();
    Listen(5);
    source->volume = 1.0f;
    source->pitch = std::numeric_limits<float>::infinity();
    source->transform().SetPosition({std::nanf(""), 0, 0});
    Listen(5);
    EXPECT_TRUE(source->isPlaying());
    // Sane settings again: the same voice sounds as it should.
    source->pitch = 1.0f;
    source->minDistance = 5.0f;
    source->maxDistance = 50.0f;
    source->transform().SetPosition({0, 0, 3});
    Listen(2);
    // There is no second Play: the voice that went through the bad values must recover by itself.
    // At 3 m it is inside the new minimum distance of 5, so it should be at full level.
    EXPECT_GT(Listen(10), 1000.0);
}

}  // namespace

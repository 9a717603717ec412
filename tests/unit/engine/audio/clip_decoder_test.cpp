// Sound files in, samples out: the two formats the game ships, and what broken or
// hostile files do (a clear error, never a crash or a huge allocation).
#include "engine/audio/clip_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/wav_recorder.h"
#include "engine/base/files.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A file that cannot be read becomes an empty vector, which the decoder refuses with an error, so
// callers need no check of their own.
std::vector<unsigned char> ReadBytes(const fs::path& p) {
    auto text = engine::ReadFile(p);
    return text ? Bytes(*text) : std::vector<unsigned char>{};
}

// A WAV file written by the recorder the game uses for --record-audio.
std::vector<unsigned char> RecordedWav(const std::vector<std::int16_t>& samples, int channels,
                                       int rate) {
    // Every call overwrites this one file, which is why the bytes are returned and not the path.
    const fs::path p = fs::path(SM_TEST_OUT) / "decoder_roundtrip.wav";
    fs::create_directories(p.parent_path());
    engine::WavRecorder r;
    EXPECT_TRUE(r.Open(p.string(), channels, rate));
    r.Write(samples);
    // The recording is closed before it is read, so that the lengths in the header and the last
    // samples are on disk.
    r.Close();
    return ReadBytes(p);
}

// Writes v with the lowest byte first, as WAV files store numbers: 0x7FFFFFF0 becomes F0 FF FF 7F.
// Nothing checks the range, so b must hold at least at + 4 bytes.
void Put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

TEST(ClipDecoder, AWavTheRecorderWroteReadsBackSampleForSample) {
    std::vector<std::int16_t> samples;
    // The samples start at -32768 and climb in steps of 37, wrapping once on the way, so they
    // cover nearly the whole 16-bit range and a shifted, swapped or rescaled sample would show.
    for (int i = 0; i < 3000; ++i)
        samples.push_back(static_cast<std::int16_t>((i * 37) % 65536 - 32768));
    const auto bytes = RecordedWav(samples, 2, 44100);
    std::string error;
    const auto pcm = engine::DecodeClip(bytes, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->rate, 44100);
    EXPECT_EQ(pcm->samples, samples);
    // 3000 interleaved samples in two channels make 1500 frames.
    EXPECT_EQ(pcm->frames(), 1500);
}

TEST(ClipDecoder, TheBuildsOggClipsDecodeAsMono22kHz) {
    const fs::path clip = fs::path(SM_GENERATED_RESOURCES) / "Sounds/UI/Click.ogg";
    if (!fs::exists(clip)) GTEST_SKIP() << "the build wrote WAV clips (no oggenc)";
    std::string error;
    const auto pcm = engine::DecodeClip(ReadBytes(clip), error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->rate, 22050);
    EXPECT_GT(pcm->seconds(), 0.02f);
    EXPECT_LT(pcm->seconds(), 0.2f);
}

TEST(ClipDecoder, BrokenFilesAreRefusedWithAReason) {
    // The cases below patch copies of this file at fixed offsets, so they rely on the recorder's
    // header layout: format chunk at byte 12, channel count at 22, rate at 24, sample width at 34
    // and data length at 40.
    const auto good = RecordedWav(std::vector<std::int16_t>(400, 1000), 1, 22050);
    std::vector<unsigned char> ogg;
    const fs::path oggClip = fs::path(SM_GENERATED_RESOURCES) / "Sounds/Car/Crash.ogg";
    if (fs::exists(oggClip)) ogg = ReadBytes(oggClip);

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"text", Bytes("this is not a sound at all")});
    cases.push_back({"RIFF but not WAVE", Bytes("RIFF\x10\0\0\0AVI LIST")});
    {
        auto b = good;
        // The format chunk's body runs from byte 20 to 35, so 30 bytes end in the middle of it.
        b.resize(30);
        cases.push_back({"cut inside the format chunk", b});
    }
    {
        auto b = good;
        Put32(b, 40, 0x7FFFFFF0u);  // the data chunk claims 2 GB
        cases.push_back({"a data length past the end", b});
    }
    {
        auto b = good;
        b[34] = 8;  // 8-bit samples
        cases.push_back({"8-bit samples", b});
    }
    {
        auto b = good;
        b[22] = 7;  // seven channels
        cases.push_back({"seven channels", b});
    }
    {
        auto b = good;
        Put32(b, 24, 0);  // zero samples a second
        cases.push_back({"a rate of 0", b});
    }
    {
        auto b = good;
        std::memcpy(b.data() + 12, "junk", 4);
        cases.push_back({"no format chunk", b});
    }
    cases.push_back({"an Ogg page header and nothing else", Bytes("OggS\0\x02\0\0\0\0\0\0\0\0")});
    // These two cases exist only if the build made Ogg clips. They must stay last, because the
    // final loop addresses the first ten cases by index.
    if (!ogg.empty()) {
        auto cut = ogg;
        cut.resize(300);
        cases.push_back({"an Ogg file cut after its headers began", cut});
        auto garbled = ogg;
        // The first 40 bytes stay intact, so the file still opens as Ogg and the damage is met
        // later, inside the pages.
        for (std::size_t i = 40; i < garbled.size(); i += 7) garbled[i] ^= 0x5A;
        cases.push_back({"an Ogg file with garbled pages", garbled});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto pcm = engine::DecodeClip(c.bytes, error);
        // Either outcome is accepted here, but each has a duty: a decoded clip must have samples
        // and one or two channels, a refusal must give a reason.
        if (pcm) {
            // Garbled audio may still decode to something; never to nothing or nonsense.
            EXPECT_FALSE(pcm->samples.empty());
            EXPECT_TRUE(pcm->channels == 1 || pcm->channels == 2);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    // The structural faults are refused outright.
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(cases[i].name);
        std::string error;
        EXPECT_FALSE(engine::DecodeClip(cases[i].bytes, error));
    }
}

TEST(WavRecorder, AFileThatCannotBeCreatedIsALogLineNotACrash) {
    engine::WavRecorder r;
    EXPECT_FALSE(r.Open("/nonexistent-folder/for/sure/out.wav", 2, 44100));
    r.Write(std::vector<std::int16_t>(100, 1));  // ignored
    EXPECT_FALSE(r.isOpen());
}

TEST(WavRecorder, TheHeaderIsKeptCurrentWhileRecording) {
    const fs::path p = fs::path(SM_TEST_OUT) / "recorder_live.wav";
    fs::create_directories(p.parent_path());
    engine::WavRecorder r;
    ASSERT_TRUE(r.Open(p.string(), 2, 8000));
    // Two seconds at 8000 frames a second in two channels are 32000 samples, which the recorder
    // counts as the 16000 frames checked at the end.
    r.Write(std::vector<std::int16_t>(2 * 8000 * 2, 5));  // two seconds
    // With a null argument this flushes all the program's open output streams, including one the
    // test cannot reach; without it, buffered bytes could be absent from the read below.
    std::fflush(nullptr);
    // Read while still open, as after a crash: the lengths cover at least the first second.
    const auto bytes = ReadBytes(p);
    std::string error;
    const auto pcm = engine::DecodeClip(bytes, error);
    ASSERT_TRUE(pcm) << error;
    // Two seconds were written but only one is demanded, since the header may lag behind the
    // samples until Close.
    EXPECT_GE(pcm->seconds(), 1.0f);
    r.Close();
    EXPECT_EQ(r.framesWritten(), 16000u);
}

}  // namespace

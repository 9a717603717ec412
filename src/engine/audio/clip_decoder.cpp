/*
 * Picks a decoder by the first four bytes and hands it the whole span; nothing is kept between
 * calls. Both decoders check channels and rate with the same test before storing a sample, and
 * both refuse clips over MaxClipSeconds. A failure is nullopt with `error` set, while a success
 * leaves `error` untouched.
 */
#include "engine/audio/clip_decoder.h"

#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

// Little-endian, so 44 AC 00 00 gives 44100. The top byte is widened to unsigned before its shift,
// since as an int it could run into the sign bit.
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Callers divide by the channel count, so zero must stop here. A WAV rate too big for int arrives
// negative and is refused too.
bool Plausible(int channels, int rate, std::string& error) {
    if (channels < 1 || channels > 2) {
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    if (rate < 4000 || rate > 192000) {
        error = "unsupported sample rate " + std::to_string(rate);
        return false;
    }
    return true;
}

std::optional<Pcm> DecodeWav(std::span<const unsigned char> b, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "RIFF file is not WAVE";
        return std::nullopt;
    }
    Pcm pcm;
    bool haveFormat = false;
    std::size_t at = 12;
    // Chunks are walked with every length checked against what is left of the file.
    while (b.size() - at >= 8) {
        const unsigned char* chunk = b.data() + at;
        const std::uint32_t length = Le32(chunk + 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap: the loop condition guarantees that `body` is
        // within the file, while `body + length` could overflow a 32-bit size_t.
        if (length > b.size() - body) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16, with the bit depth in the last two.
            if (length < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            const unsigned char* f = b.data() + body;
            const int format = Le16(f);
            pcm.channels = Le16(f + 2);
            pcm.rate = static_cast<int>(Le32(f + 4));
            const int bits = Le16(f + 14);
            if (format != 1 || bits != 16) {
                error = "only 16-bit PCM WAV is supported";
                return std::nullopt;
            }
            if (!Plausible(pcm.channels, pcm.rate, error)) return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data before the format chunk";
                return std::nullopt;
            }
            const std::size_t count = length / 2;
            // `count` covers all channels, so the division gives frames: at 44100 Hz the limit is
            // 26460000 frames, mono or stereo.
            if (count / pcm.channels > static_cast<std::size_t>(pcm.rate) * MaxClipSeconds) {
                error = "clip too long";
                return std::nullopt;
            }
            // A trailing partial frame is dropped: 10 bytes of stereo are 5 samples, of which 4
            // are kept.
            pcm.samples.resize(count - count % pcm.channels);
            const unsigned char* s = b.data() + body;
            for (std::size_t i = 0; i < pcm.samples.size(); ++i)
                pcm.samples[i] = static_cast<std::int16_t>(Le16(s + 2 * i));
            if (pcm.samples.empty()) {
                error = "no samples";
                return std::nullopt;
            }
            return pcm;
        }
        at = body + length + (length & 1u);  // chunks are padded to even sizes
        // An odd last chunk without its pad byte leaves `at` one past the end, where the unsigned
        // `b.size() - at` would wrap to a huge value.
        if (at > b.size()) break;
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

std::optional<Pcm> DecodeVorbis(std::span<const unsigned char> b, std::string& error) {
    // The size is passed to stb_vorbis as an int, so it has to fit one.
    if (b.size() > static_cast<std::size_t>(1) << 30) {
        error = "file too large";
        return std::nullopt;
    }
    int vorbisError = 0;
    stb_vorbis* v =
        stb_vorbis_open_memory(b.data(), static_cast<int>(b.size()), &vorbisError, nullptr);
    if (!v) {
        error = "not a readable Ogg Vorbis stream (stb_vorbis error " +
                std::to_string(vorbisError) + ")";
        return std::nullopt;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    Pcm pcm;
    pcm.channels = info.channels;
    pcm.rate = static_cast<int>(info.sample_rate);
    if (!Plausible(pcm.channels, pcm.rate, error)) {
        stb_vorbis_close(v);
        return std::nullopt;
    }
    // Decoded in blocks, so a lying length in the header cannot ask for a huge buffer.
    const std::size_t limit = static_cast<std::size_t>(pcm.rate) * MaxClipSeconds * pcm.channels;
    short block[4096];
    for (;;) {
        // The last argument is the room in shorts, but the result is frames per channel, hence the
        // multiplication when the block is appended.
        const int frames = stb_vorbis_get_samples_short_interleaved(v, pcm.channels, block,
                                                                    4096 - 4096 % pcm.channels);
        if (frames <= 0) break;
        pcm.samples.insert(pcm.samples.end(), block, block + frames * pcm.channels);
        // Tested after each append, so the vector overshoots the limit by one block at most.
        if (pcm.samples.size() > limit) {
            stb_vorbis_close(v);
            error = "clip too long";
            return std::nullopt;
        }
    }
    stb_vorbis_close(v);
    if (pcm.samples.empty()) {
        error = "no samples";
        return std::nullopt;
    }
    return pcm;
}

}  // namespace

std::optional<Pcm> DecodeClip(std::span<const unsigned char> bytes, std::string& error) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return DecodeVorbis(bytes, error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        return DecodeWav(bytes, error);
    error = bytes.empty() ? "empty file" : "neither Ogg Vorbis nor WAV";
    return std::nullopt;
}

}  // namespace engine

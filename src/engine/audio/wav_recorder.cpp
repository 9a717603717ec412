/*
 * Records 16-bit samples behind a 44-byte WAV header that is rewritten in place as the data grows.
 * Open writes a header for zero samples, Write appends and refreshes it about once per second of
 * sound, and Close writes the final lengths.
 */
#include "engine/audio/wav_recorder.h"

#include <cstring>

#include "engine/base/log.h"

namespace engine {
namespace {
// Byte by byte, lowest first, whatever the host's order: 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
}  // namespace

WavRecorder::~WavRecorder() { Close(); }

bool WavRecorder::Open(const std::string& path, int channels, int rate) {
    Close();
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) {
        Log::Error("cannot record audio to " + path + ": " + std::strerror(errno));
        return false;
    }
    _buffer.resize(1 << 16);
    // setvbuf has to come before any other use of the file, and the buffer must outlive it.
    std::setvbuf(_file, _buffer.data(), _IOFBF, _buffer.size());
    _channels = channels;
    _rate = rate;
    _samples = 0;
    _samplesAtHeader = 0;
    WriteHeader();
    return true;
}

void WavRecorder::WriteHeader() {
    // A WAV file cannot say more than 4 GiB; a longer recording keeps the last valid length.
    const std::uint64_t bytes = _samples * 2;
    // The cap leaves room for the 36 that the RIFF length adds, without wrapping 32 bits.
    const std::uint32_t data =
        bytes > 0xFFFFFFF0ull - 36 ? 0xFFFFFFF0u - 36 : static_cast<std::uint32_t>(bytes);
    unsigned char h[44];
    std::memcpy(h, "RIFF", 4);
    Put32(h + 4, 36 + data);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);
    Put16(h + 22, static_cast<std::uint16_t>(_channels));
    Put32(h + 24, static_cast<std::uint32_t>(_rate));
    Put32(h + 28, static_cast<std::uint32_t>(_rate * _channels * 2));
    Put16(h + 32, static_cast<std::uint16_t>(_channels * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, data);
    const long end = std::ftell(_file);
    std::fseek(_file, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, _file);
    // The first header leaves the position at 44, where samples begin; later ones must go back to
    // the end or the next Write would overwrite sound.
    if (end > 44) std::fseek(_file, end, SEEK_SET);
    _samplesAtHeader = _samples;
}

void WavRecorder::Write(std::span<const std::int16_t> samples) {
    if (!_file || samples.empty()) return;
    // Samples are written little-endian, as the machines we run on hold them.
    std::fwrite(samples.data(), sizeof(std::int16_t), samples.size(), _file);
    _samples += samples.size();
    // Samples count each channel: 44100 Hz stereo refreshes after 88200.
    if (_samples - _samplesAtHeader >= static_cast<std::uint64_t>(_rate) * _channels) WriteHeader();
}

void WavRecorder::Close() {
    if (!_file) return;
    WriteHeader();
    std::fclose(_file);
    _file = nullptr;
}

}  // namespace engine

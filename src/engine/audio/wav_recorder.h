#pragma once
// Writes a stream of 16-bit samples to a WAV file as they come. The header's lengths
// are brought up to date every so often and on close, so even a run that is killed
// leaves a playable file of what was mixed until shortly before.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace engine {

class WavRecorder {
  public:
    WavRecorder() = default;
    ~WavRecorder();
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    // False (and a log line) when the file cannot be created.
    bool Open(const std::string& path, int channels, int rate);
    void Write(std::span<const std::int16_t> samples);
    void Close();
    bool isOpen() const { return _file != nullptr; }
    std::uint64_t framesWritten() const { return _samples / static_cast<std::uint64_t>(_channels); }

  private:
    void WriteHeader();
    std::FILE* _file = nullptr;
    std::vector<char> _buffer;  // the stdio buffer, owned here so writes never allocate
    int _channels = 2;
    int _rate = 44100;
    std::uint64_t _samples = 0;
    std::uint64_t _samplesAtHeader = 0;
};

}  // namespace engine

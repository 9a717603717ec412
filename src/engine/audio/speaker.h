#pragma once
// Plays a mix we made ourselves (the loopback device's, while a windowed run records)
// on the sound card through SDL's audio queue. Without a sound card it stays quiet.
#include <cstdint>
#include <span>

namespace engine {

class Speaker {
  public:
    Speaker() = default;
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // False (and one log line) when no sound card takes stereo 16-bit at `rate`.
    bool Open(int rate);
    // Queues interleaved stereo samples; beyond a quarter second already waiting, the
    // block is dropped so a stall never builds up a lag.
    void Push(std::span<const std::int16_t> samples);
    bool isOpen() const { return _device != 0; }

  private:
    std::uint32_t _device = 0;
    int _rate = 44100;
};

}  // namespace engine

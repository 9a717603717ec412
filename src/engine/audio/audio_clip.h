#pragma once
// A sound loaded by resource path ("Sounds/Click"), decoded once and kept by the audio
// system for the rest of the run, so every scene that names it shares one copy.
#include <string>

namespace engine {

class AudioClip {
  public:
    AudioClip(std::string name, int channels, int frequency, int frames, unsigned buffer)
        : _name(std::move(name)),
          _channels(channels),
          _frequency(frequency),
          _frames(frames),
          _buffer(buffer) {}

    // The clip by resource path, or null (with one log line the first time) when it is
    // missing, does not decode, or no audio system runs.
    static AudioClip* Load(const std::string& resourcePath);

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    int samples() const { return _frames; }
    float length() const {
        return _frequency > 0 ? static_cast<float>(_frames) / _frequency : 0.0f;
    }
    // The sound device's copy of the samples.
    unsigned buffer() const { return _buffer; }

  private:
    std::string _name;
    int _channels;
    int _frequency;
    int _frames;
    unsigned _buffer;
};

}  // namespace engine

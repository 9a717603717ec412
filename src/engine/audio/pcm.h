#pragma once
// Decoded sound: 16-bit samples, interleaved when there is more than one channel.
#include <cstdint>
#include <vector>

namespace engine {

struct Pcm {
    int channels = 1;
    int rate = 22050;
    std::vector<std::int16_t> samples;

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    float seconds() const { return rate > 0 ? static_cast<float>(frames()) / rate : 0.0f; }
};

}  // namespace engine

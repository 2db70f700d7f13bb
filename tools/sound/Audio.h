#pragma once

#include <cstddef>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;

using Mono = std::vector<float>;

// Planar samples in [-1, 1]: one Mono per channel, all of the same length.
struct Audio {
    std::vector<Mono> channels;
    int sampleRate = kSampleRate;

    std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    double seconds() const { return double(frames()) / sampleRate; }
};

inline std::size_t toSamples(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

}  // namespace synth

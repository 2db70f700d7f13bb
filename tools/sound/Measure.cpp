/*
 * Measures levels, the difference between two recordings and the seam of a loop, without changing
 * its inputs. Levels are linear until gainToDb turns them into decibels. differenceDb is built
 * from rms and gainToDb, while measureSeam compares raw sample steps.
 */
#include "sound/Measure.h"

#include <algorithm>
#include <cmath>

namespace synth {

float peak(const Audio& audio) {
    float highest = 0.0f;
    for (const Mono& channel : audio.channels)
        for (float sample : channel) highest = std::max(highest, std::abs(sample));
    return highest;
}

float rms(const Audio& audio) {
    double sum = 0.0;
    for (const Mono& channel : audio.channels)
        for (float sample : channel) sum += double(sample) * sample;
    const double count = double(audio.frames() * audio.channels.size());
    return count > 0 ? static_cast<float>(std::sqrt(sum / count)) : 0.0f;
}

float loudestWindowRms(const Audio& audio, double windowSeconds) {
    // A sound shorter than the window is measured over its whole length.
    const std::size_t window = std::min(audio.frames(), toSamples(windowSeconds));
    if (window == 0) return 0.0f;
    std::vector<double> power(audio.frames(), 0.0);
    for (const Mono& channel : audio.channels)
        for (std::size_t i = 0; i < channel.size(); ++i) power[i] += double(channel[i]) * channel[i];
    double sum = 0.0, loudest = 0.0;
    for (std::size_t i = 0; i < power.size(); ++i) {
        sum += power[i];
        // Until the window has filled, the sum covers fewer samples and can only come out too low,
        // never too loud.
        if (i >= window) sum -= power[i - window];
        loudest = std::max(loudest, sum);
    }
    // Counting the channels in makes a mono sound and its two-channel copy measure the same.
    return static_cast<float>(std::sqrt(loudest / double(window * audio.channels.size())));
}

// The floor turns silence into -180 dB instead of minus infinity.
float gainToDb(float gain) { return 20.0f * std::log10(std::max(gain, 1e-9f)); }

// Compares only the channels and frames that both have, so the lengths need a check of their own.
// An error with a tenth of the original's RMS gives -20 dB.
float differenceDb(const Audio& original, const Audio& copy) {
    Audio difference = original;
    const std::size_t channels = std::min(original.channels.size(), copy.channels.size());
    difference.channels.resize(channels);
    for (std::size_t c = 0; c < channels; ++c) {
        Mono& channel = difference.channels[c];
        channel.resize(std::min(channel.size(), copy.channels[c].size()));
        for (std::size_t i = 0; i < channel.size(); ++i) channel[i] -= copy.channels[c][i];
    }
    return gainToDb(rms(difference)) - gainToDb(rms(original));
}

Seam measureSeam(const Audio& loop) {
    // At most half the loop, so that neither walk below crosses the middle. Channels must not be
    // empty, since their first and last samples are read.
    const std::size_t nearby = std::min(loop.frames() / 2, toSamples(0.005));
    Seam seam;
    for (const Mono& channel : loop.channels) {
        const std::size_t n = channel.size();
        seam.jump = std::max(seam.jump, std::abs(channel.front() - channel.back()));
        for (std::size_t i = 0; i + 1 < nearby; ++i) {
            seam.nearbyStep = std::max(seam.nearbyStep, std::abs(channel[i + 1] - channel[i]));
            seam.nearbyStep = std::max(seam.nearbyStep, std::abs(channel[n - 1 - i] - channel[n - 2 - i]));
        }
    }
    return seam;
}

}  // namespace synth

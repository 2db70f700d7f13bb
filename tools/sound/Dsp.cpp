/*
 * Provides the signal processing the sounds are built from: per-sample generators and processors,
 * and functions that work on whole buffers. Filter, Reverb and Echo carry state from one call to
 * the next, so each signal needs its own object and must be fed in order. Times are turned into
 * samples at kSampleRate, whatever rate a buffer came from.
 */
#include "sound/Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

float Envelope::at(float seconds, float gate) const {
    const auto held = [this](float t) {
        if (t < attack) return t / attack;
        return sustain + (1.0f - sustain) * std::exp(-(t - attack) / decay);
    };
    if (seconds < gate) return held(seconds);
    // The release starts from the level reached at the gate, even in mid-attack, so the curve has
    // no jump there.
    return held(gate) * std::exp(-(seconds - gate) / release);
}

// exp(-6.9) is about 0.001, or -60 dB. With sustain 0 the decay may end the sound before the
// release does: the default envelope with a 4 s gate gives min(4.69, 2.075) = 2.075 s.
float Envelope::length(float gate) const {
    constexpr float kTimeConstantsTo60Db = 6.9f;
    const float released = gate + kTimeConstantsTo60Db * release;
    if (sustain > 0.0f) return released;
    return std::min(released, attack + kTimeConstantsTo60Db * decay);
}

float Random::uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

Filter::Filter(Mode mode, float cutoffHz, float resonance) : mode_(mode), damping_(1.0f / resonance) {
    setCutoff(cutoffHz);
}

void Filter::setCutoff(float hz) {
    // The tangent grows without bound towards half the sample rate, so the cutoff is held at 19845
    // Hz or less. The filter state is left alone, which lets a sweep continue without a break.
    const float limited = std::clamp(hz, 10.0f, 0.45f * kSampleRate);
    g_ = std::tan(kPi * limited / kSampleRate);
    a1_ = 1.0f / (1.0f + g_ * (g_ + damping_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

float Filter::process(float input) {
    const float v3 = input - state2_;
    const float band = a1_ * state1_ + a2_ * v3;
    const float low = state2_ + a2_ * state1_ + a3_ * v3;
    state1_ = 2.0f * band - state1_;
    state2_ = 2.0f * low - state2_;
    switch (mode_) {
        case Mode::Low: return low;
        case Mode::Band: return band;
        case Mode::High: return input - damping_ * band - low;
    }
    return low;
}

namespace {
// Delay lengths in samples at 44.1 kHz, mutually prime so that the echoes do not pile up.
constexpr std::array<std::size_t, 8> kCombLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllpassLengths{556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
constexpr float kReverbInputGain = 0.015f;
constexpr float kReverbOutputGain = 3.0f;
}  // namespace

float Reverb::Line::next(float input) {
    const float oldest = samples[at];
    samples[at] = input;
    at = (at + 1) % samples.size();
    return oldest;
}

// The feedback is 0.98 at most for size 1, below 1 so that the tail dies away. Size 0.3 gives
// 0.784.
Reverb::Reverb(float size, float damping) : feedback_(0.7f + 0.28f * size), damping_(0.4f * damping) {
    for (std::size_t side = 0; side < sides_.size(); ++side) {
        for (std::size_t i = 0; i < kCombLengths.size(); ++i)
            sides_[side].combs[i].samples.assign(kCombLengths[i] + side * kStereoSpread, 0.0f);
        for (std::size_t i = 0; i < kAllpassLengths.size(); ++i)
            sides_[side].allpasses[i].samples.assign(kAllpassLengths[i] + side * kStereoSpread, 0.0f);
    }
}

float Reverb::processSide(Side& side, float input) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < side.combs.size(); ++i) {
        Line& comb = side.combs[i];
        const float delayed = comb.samples[comb.at];
        float& memory = side.combMemory[i];
        // The low-pass sits inside the feedback loop, so high frequencies lose more on each round
        // and the tail darkens as it fades.
        memory = delayed * (1.0f - damping_) + memory * damping_;
        comb.next(input + memory * feedback_);
        sum += delayed;
    }
    for (Line& allpass : side.allpasses) {
        const float delayed = allpass.samples[allpass.at];
        allpass.next(sum + delayed * 0.5f);
        // sum is still this allpass's input here; the result becomes the input of the next one.
        sum = delayed - sum;
    }
    return sum * kReverbOutputGain;
}

std::pair<float, float> Reverb::process(float input) {
    const float scaled = input * kReverbInputGain;
    return {processSide(sides_[0], scaled), processSide(sides_[1], scaled)};
}

Echo::Echo(std::size_t delaySamples, float feedback, float toneHz)
    : line_(delaySamples, 0.0f), feedback_(feedback), tone_(Filter::Mode::Low, toneHz) {}

// Returns the repeats alone, so the caller adds the dry input. The tone filter is in the loop and
// acts again on each pass. The delay must be at least one sample, as the index wraps at the line's
// size.
float Echo::process(float input) {
    const float repeat = tone_.process(line_[at_]);
    line_[at_] = input + repeat * feedback_;
    at_ = (at_ + 1) % line_.size();
    return repeat;
}

// source must be a different buffer from destination, since growing one would change the other. A
// start before zero counts as zero, and a gap before the start is filled with silence.
void mixInto(Mono& destination, const Mono& source, double atSeconds, float gain) {
    const std::size_t start = toSamples(atSeconds);
    if (destination.size() < start + source.size()) destination.resize(start + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) destination[start + i] += gain * source[i];
}

void scale(Mono& samples, float gain) {
    for (float& sample : samples) sample *= gain;
}

void fadeOut(Mono& samples, float seconds) {
    const std::size_t length = std::min(samples.size(), toSamples(seconds));
    const std::size_t start = samples.size() - length;
    // The factors run from 1 down to 1/length: 1, 0.75, 0.5, 0.25 for four samples.
    for (std::size_t i = 0; i < length; ++i) samples[start + i] *= float(length - i) / float(length);
}

void trimSilence(Mono& samples, float threshold, bool leading) {
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    // The comparison is strict, so a buffer of pure silence has no loud sample and ends up empty.
    const auto loud = [limit = threshold * peak](float sample) { return std::abs(sample) > limit; };
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
    samples.erase(last.base(), samples.end());
    if (leading) samples.erase(samples.begin(), std::find_if(samples.begin(), samples.end(), loud));
}

Mono resample(const Mono& samples, double ratio) {
    if (samples.empty()) return {};
    const auto at = [&samples](long index) {
        return samples[static_cast<std::size_t>(std::clamp<long>(index, 0, long(samples.size()) - 1))];
    };
    // A ratio above 1 lengthens the sound, and lowers its pitch if it is played at the same rate.
    // With ratio 2, output 3 lies at position 1.5, halfway between samples 1 and 2, and also draws
    // on samples 0 and 3; past the ends the edge sample repeats.
    Mono out(static_cast<std::size_t>(double(samples.size()) * ratio));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double position = double(i) / ratio;
        const long index = static_cast<long>(position);
        const float t = static_cast<float>(position - double(index));
        const float p0 = at(index - 1), p1 = at(index), p2 = at(index + 1), p3 = at(index + 2);
        out[i] = p1 + 0.5f * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
    }
    return out;
}

// The squares of the two gains add up to 1: pan 0 gives about 0.707 on both sides, pan -1 gives 1
// and 0.
std::pair<float, float> panGains(float pan) {
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi / 4.0f;
    return {std::cos(angle), std::sin(angle)};
}

float dbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

}  // namespace synth

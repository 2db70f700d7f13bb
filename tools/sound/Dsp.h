#pragma once

#include "sound/Audio.h"

#include <array>
#include <cstdint>
#include <utility>

namespace synth {

inline constexpr float kPi = 3.14159265358979f;

// Attack is linear; decay and release are exponential with the given time constants (s), as
// struck and plucked things fade. With sustain 0 the sound ends by itself whatever the gate.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.3f;
    float sustain = 0.0f;
    float release = 0.1f;

    float at(float seconds, float gate) const;
    // Time until the level has fallen below -60 dB.
    float length(float gate) const;
};

// xorshift32: the same numbers on every platform, so the content is reproducible.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float uniform();  // [0, 1)
    float between(float low, float high) { return low + (high - low) * uniform(); }

private:
    std::uint32_t state_;
};

// Topology-preserving state-variable filter: it stays stable while its cutoff is swept.
class Filter {
public:
    enum class Mode { Low, Band, High };

    Filter(Mode mode, float cutoffHz, float resonance = 0.7071f);
    void setCutoff(float hz);
    float process(float input);

private:
    Mode mode_;
    float damping_;
    float g_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
    float state1_ = 0, state2_ = 0;
};

// A Schroeder-Moorer room (parallel damped combs, then allpasses), with slightly different
// delays per side for a stereo image.
class Reverb {
public:
    // size in [0, 1] sets the decay time, damping in [0, 1] darkens the tail.
    Reverb(float size, float damping);
    std::pair<float, float> process(float input);

private:
    struct Line {
        Mono samples;
        std::size_t at = 0;
        float next(float input);  // returns the oldest sample and stores input in its place
    };
    struct Side {
        std::array<Line, 8> combs;
        std::array<float, 8> combMemory{};
        std::array<Line, 4> allpasses;
    };
    float processSide(Side& side, float input);

    std::array<Side, 2> sides_;
    float feedback_;
    float damping_;
};

// A feedback delay whose repeats grow darker.
class Echo {
public:
    Echo(std::size_t delaySamples, float feedback, float toneHz);
    float process(float input);

private:
    Mono line_;
    std::size_t at_ = 0;
    float feedback_;
    Filter tone_;
};

// Adds source into destination from atSeconds on, growing destination when needed.
void mixInto(Mono& destination, const Mono& source, double atSeconds, float gain = 1.0f);
void scale(Mono& samples, float gain);
// Ramps the last `seconds` down to zero so that a cut tail does not click.
void fadeOut(Mono& samples, float seconds);
// Drops leading and trailing samples quieter than `threshold` × the peak.
void trimSilence(Mono& samples, float threshold, bool leading);
// Cubic (Catmull-Rom) interpolation; enough for speech and for slight pitch changes.
Mono resample(const Mono& samples, double ratio);
// Constant-power gains (left, right) for pan in [-1, 1].
std::pair<float, float> panGains(float pan);
float dbToGain(float db);

}  // namespace synth

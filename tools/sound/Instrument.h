#pragma once

#include "sound/Dsp.h"

#include <cstdint>
#include <vector>

namespace synth {

// One sine of a tone: its frequency as a multiple of the note's, its level, and its own
// decay time constant on top of the envelope (0: none), so that high partials can die first.
struct Partial {
    float ratio = 1;
    float level = 1;
    float decay = 0;
};

// Additive tone with optional FM, a pitch glide at the start and vibrato: every tonal sound
// of the game, from a bubble pop to a pad, is one of these.
struct Patch {
    std::vector<Partial> partials{{1, 1, 0}};
    Envelope envelope;
    float fmRatio = 0;  // modulator frequency / note frequency; 0: no FM
    float fmIndex = 0;
    float fmDecay = 0;  // time constant of the FM index (0: steady)
    float glide = 1;    // the pitch starts at glide × the note's and settles on it
    float glideTime = 0.05f;
    float vibratoHz = 0;
    float vibratoDepth = 0;  // as a fraction of the pitch
    float detune = 0;        // > 0: two copies this fraction apart, for a chorused pad
};

Mono renderTone(const Patch& patch, float frequency, float gate, float velocity = 1.0f);
float midiToHz(float midi);

// Filtered white noise whose cutoff sweeps exponentially from fromHz to toHz over `sweep` s.
struct NoiseBurst {
    Envelope envelope;
    Filter::Mode mode = Filter::Mode::Band;
    float fromHz = 1000;
    float toHz = 1000;
    float sweep = 0.1f;
    float resonance = 0.7071f;
};

Mono renderNoise(const NoiseBurst& burst, float gate, std::uint32_t seed);

namespace patch {
Patch bubble();  // a rising sine blip: the pop of a bubble
Patch marimba();
Patch bell();
Patch chime();
Patch pluck();
Patch pad();
Patch bass();
Patch brass();
Patch coin();
Patch kick();
Patch woodblock();
}  // namespace patch

namespace noise {
NoiseBurst click();
NoiseBurst whoosh();
NoiseBurst puff();
NoiseBurst thud();
NoiseBurst fizz();
NoiseBurst shimmer();
NoiseBurst shaker();
NoiseBurst snap();
}  // namespace noise

}  // namespace synth

/*
 * Renders tones and filtered noise bursts into mono buffers and supplies the ready-made settings
 * for both. A Patch or NoiseBurst is plain data: renderTone and renderNoise size a buffer from its
 * envelope and the gate, fill it sample by sample and fade its end. Tones go through addVoice,
 * which adds to the buffer, so that two detuned copies can share it. No state is kept here between
 * calls.
 */
#include "sound/Instrument.h"

#include <cmath>

namespace synth {
namespace {

constexpr float kHighestPartialHz = 18000.0f;

// Partial n gets level 1 / n^rolloff and a decay time of decayOfFirst / n. With rolloff 1.3 and
// 0.5 s, partial 2 has level 0.41 and decays over 0.25 s. A decayOfFirst of 0 leaves all partials
// steady.
std::vector<Partial> harmonics(int count, float rolloff, float decayOfFirst) {
    std::vector<Partial> partials;
    for (int n = 1; n <= count; ++n)
        partials.push_back({float(n), 1.0f / std::pow(float(n), rolloff), decayOfFirst > 0 ? decayOfFirst / n : 0});
    return partials;
}

// Adds onto what out already holds, so the caller sizes and zeroes it first.
void addVoice(Mono& out, const Patch& patch, float frequency, float gate, float gain) {
    const float dt = 1.0f / kSampleRate;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) * dt;
        // Starts at patch.glide and closes in on 1: from 0.55 with a glideTime of 0.025 s it
        // reaches about 0.83 after 25 ms. glideTime must not be 0 even when glide is 1, as t = 0
        // would give 0 / 0.
        const float glide = 1.0f + (patch.glide - 1.0f) * std::exp(-t / patch.glideTime);
        const float vibrato = 1.0f + patch.vibratoDepth * std::sin(2.0f * kPi * patch.vibratoHz * t);
        const float pitch = frequency * glide * vibrato;
        // Sums the momentary pitch instead of multiplying it by t, which would distort the tone
        // while glide or vibrato moves the pitch. The partials and the modulator all scale this
        // one phase and so stay locked together.
        phase += 2.0 * double(kPi) * pitch * dt;

        float modulation = 0.0f;
        if (patch.fmRatio > 0) {
            const float index = patch.fmDecay > 0 ? patch.fmIndex * std::exp(-t / patch.fmDecay) : patch.fmIndex;
            modulation = index * float(std::sin(patch.fmRatio * phase));
        }
        float sample = 0.0f;
        for (const Partial& partial : patch.partials) {
            // Tested at the momentary pitch, so a partial can come or go during a glide. Ratio
            // 9.87 at 2000 Hz would be 19740 Hz and is left out, as partials beyond half the
            // sample rate would alias.
            if (partial.ratio * pitch > kHighestPartialHz) continue;
            const float level = partial.decay > 0 ? partial.level * std::exp(-t / partial.decay) : partial.level;
            sample += level * float(std::sin(partial.ratio * phase + modulation));
        }
        out[i] += gain * patch.envelope.at(t, gate) * sample;
    }
}

}  // namespace

Mono renderTone(const Patch& patch, float frequency, float gate, float velocity) {
    Mono out(toSamples(patch.envelope.length(gate)), 0.0f);
    if (patch.detune > 0) {
        // Half the velocity each keeps the pair from peaking above a single voice. At 440 Hz a
        // detune of 0.003 gives 438.68 and 441.32 Hz, which beat 2.64 times a second.
        addVoice(out, patch, frequency * (1.0f - patch.detune), gate, 0.5f * velocity);
        addVoice(out, patch, frequency * (1.0f + patch.detune), gate, 0.5f * velocity);
    } else {
        addVoice(out, patch, frequency, gate, velocity);
    }
    fadeOut(out, 0.004f);
    return out;
}

// Twelve semitones double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
float midiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

Mono renderNoise(const NoiseBurst& burst, float gate, std::uint32_t seed) {
    Random random(seed);
    Filter filter(burst.mode, burst.fromHz, burst.resonance);
    Mono out(toSamples(burst.envelope.length(gate)), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / kSampleRate;
        const float progress = std::min(t / burst.sweep, 1.0f);
        // Progress stops at 1, so the cutoff stays at toHz once the sweep is over. Halfway from
        // 500 to 3200 Hz it is at about 1265 Hz, the geometric middle; fromHz and sweep must not
        // be 0, as both divide.
        filter.setCutoff(burst.fromHz * std::pow(burst.toHz / burst.fromHz, progress));
        out[i] = burst.envelope.at(t, gate) * filter.process(random.between(-1.0f, 1.0f));
    }
    fadeOut(out, 0.004f);
    return out;
}

namespace patch {

Patch bubble() {
    // With partials left unset, this plays the single sine that Patch starts with.
    Patch p;
    p.envelope = {0.001f, 0.04f, 0.0f, 0.02f};
    p.glide = 0.55f;
    p.glideTime = 0.025f;
    return p;
}

Patch marimba() {
    Patch p;
    p.partials = {{1, 1, 0}, {3.93f, 0.3f, 0.04f}, {9.87f, 0.08f, 0.015f}};
    p.envelope = {0.002f, 0.32f, 0.0f, 0.25f};
    return p;
}

Patch bell() {
    Patch p;
    p.partials = {{1, 1, 0}, {2, 0.25f, 0.6f}};
    p.envelope = {0.002f, 0.9f, 0.0f, 0.6f};
    // The ratio is not whole, so the FM sidebands fall between the harmonics and sound metallic;
    // as the index decays the tone gets purer.
    p.fmRatio = 3.5f;
    p.fmIndex = 1.8f;
    p.fmDecay = 0.5f;
    return p;
}

Patch chime() {
    Patch p;
    p.partials = {{1, 1, 0}, {2.4f, 0.4f, 0.12f}, {5.95f, 0.25f, 0.05f}};
    p.envelope = {0.001f, 0.45f, 0.0f, 0.3f};
    return p;
}

Patch pluck() {
    Patch p;
    p.partials = harmonics(8, 1.3f, 0.5f);
    p.envelope = {0.002f, 0.6f, 0.0f, 0.15f};
    return p;
}

Patch pad() {
    Patch p;
    p.partials = harmonics(8, 1.6f, 0.0f);
    p.envelope = {0.5f, 1.5f, 0.7f, 0.9f};
    p.vibratoHz = 4.5f;
    p.vibratoDepth = 0.0015f;
    p.detune = 0.003f;
    return p;
}

Patch bass() {
    Patch p;
    p.partials = {{1, 1, 0}, {2, 0.35f, 0.4f}, {3, 0.12f, 0.2f}};
    p.envelope = {0.008f, 0.6f, 0.35f, 0.08f};
    return p;
}

Patch brass() {
    Patch p;
    p.partials = harmonics(10, 1.0f, 0.0f);
    p.envelope = {0.035f, 0.4f, 0.6f, 0.15f};
    p.vibratoHz = 5.5f;
    p.vibratoDepth = 0.004f;
    return p;
}

Patch coin() {
    Patch p;
    // Odd harmonics at about 1/n levels come close to a square wave.
    p.partials = {{1, 1, 0}, {3, 0.33f, 0}, {5, 0.2f, 0}, {7, 0.1f, 0}};
    p.envelope = {0.001f, 0.3f, 0.5f, 0.12f};
    return p;
}

Patch kick() {
    Patch p;
    p.partials = {{1, 1, 0}, {2, 0.2f, 0.03f}};
    p.envelope = {0.002f, 0.18f, 0.0f, 0.05f};
    // A 55 Hz hit starts at 137.5 Hz and has dropped to about 85 Hz after 30 ms.
    p.glide = 2.5f;
    p.glideTime = 0.03f;
    return p;
}

Patch woodblock() {
    Patch p;
    p.partials = {{1, 1, 0}, {2.7f, 0.5f, 0.01f}};
    p.envelope = {0.0005f, 0.025f, 0.0f, 0.01f};
    return p;
}

}  // namespace patch

namespace noise {

// Equal fromHz and toHz keep the cutoff still. Where the last value is left out, resonance keeps
// its default.
NoiseBurst click() { return {{0.0005f, 0.004f, 0.0f, 0.002f}, Filter::Mode::High, 3000, 3000, 0.1f}; }
NoiseBurst whoosh() { return {{0.12f, 0.06f, 0.3f, 0.06f}, Filter::Mode::Band, 500, 3200, 0.2f, 1.4f}; }
NoiseBurst puff() { return {{0.002f, 0.025f, 0.0f, 0.01f}, Filter::Mode::High, 1500, 5000, 0.05f}; }
NoiseBurst thud() { return {{0.002f, 0.03f, 0.0f, 0.01f}, Filter::Mode::Low, 500, 250, 0.05f}; }
NoiseBurst fizz() { return {{0.01f, 0.08f, 0.0f, 0.03f}, Filter::Mode::Band, 4000, 9000, 0.15f, 1.2f}; }
NoiseBurst shimmer() { return {{0.15f, 0.3f, 0.0f, 0.25f}, Filter::Mode::High, 4000, 9000, 0.6f}; }
NoiseBurst shaker() { return {{0.004f, 0.03f, 0.0f, 0.01f}, Filter::Mode::High, 6000, 6000, 0.1f}; }
NoiseBurst snap() { return {{0.001f, 0.06f, 0.0f, 0.02f}, Filter::Mode::Band, 1800, 1200, 0.05f, 1.0f}; }

}  // namespace noise

}  // namespace synth

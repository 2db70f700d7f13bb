/*
 * Builds the mono effects by layering synthesised tones and noises. Most follow one path: layers
 * are mixed at their start times, inRoom() adds a shared reverb, and finished() trims, caps and
 * fades the result. praise() differs in that jingle() and spoken() each pass through a room of
 * their own before they are mixed, so only finished() follows. The jingles() table drives both the
 * list of praise words and their lookup.
 */
#include "sound/Effects.h"

#include "sound/Instrument.h"
#include "sound/Measure.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>

namespace synth {
namespace {

// Long enough for any percussive patch to end by its own decay.
constexpr float kRing = 4.0f;

Mono tone(const Patch& patch, float hz, float gate = kRing) { return renderTone(patch, hz, gate); }

Mono note(const Patch& patch, int midi, float gate = kRing) { return tone(patch, midiToHz(float(midi)), gate); }

// A small room that glues the layers of an effect together without smearing it.
Mono inRoom(const Mono& dry, float wet, float size = 0.3f) {
    Reverb reverb(size, 0.5f);
    // The extra 1.5 s is fed with silence so that the reverb can ring out; finished() later
    // removes what is inaudible.
    Mono out(dry.size() + toSamples(1.5), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float in = i < dry.size() ? dry[i] : 0.0f;
        const auto [left, right] = reverb.process(in);
        out[i] = in + wet * 0.5f * (left + right);
    }
    return out;
}

// Cuts the inaudible end of the tail and keeps the effect within `longest` s, fading its last
// quarter so that a long ring stops gently.
Mono finished(Mono sound, float longest) {
    // The start is kept as it is, so that the effect does not shift in time. Trimming comes before
    // the length check, so a sound whose audible part already fits skips the long fade.
    trimSilence(sound, 0.003f, false);
    if (sound.size() > toSamples(longest)) {
        sound.resize(toSamples(longest));
        fadeOut(sound, 0.25f * longest);
    }
    // Runs in both cases, because a trimmed tail also ends on a sample that is not yet zero.
    fadeOut(sound, 0.01f);
    return sound;
}

// Bubbles popping one after another: `count` pops over `spread` s, pitches between low and high.
Mono pops(int count, float spread, float lowHz, float highHz, std::uint32_t seed) {
    Random random(seed);
    Mono out;
    for (int i = 0; i < count; ++i) {
        // Each pop moves by up to 0.3 of its slot, so the pops keep their order. Three pops over
        // 0.09 s have slots of 0.03 s and move by up to 0.009 s; the first may fall before zero
        // and is clamped below.
        const float at = spread * (float(i) + random.between(-0.3f, 0.3f)) / float(count);
        // Spreads the pitches evenly by ratio, as the ear hears them: a draw of 0.5 between 600
        // and 1000 Hz gives about 775 Hz. The order of the draws matters, since an added or moved
        // one changes every later pop for the same seed.
        const float hz = lowHz * std::pow(highHz / lowHz, random.uniform());
        mixInto(out, tone(patch::bubble(), hz), std::max(at, 0.0f), random.between(0.6f, 1.0f));
    }
    return out;
}

// Notes struck one after another, each ringing on.
Mono arpeggio(const Patch& patch, const std::vector<int>& midis, float step, float gain) {
    Mono out;
    for (std::size_t i = 0; i < midis.size(); ++i) mixInto(out, note(patch, midis[i]), step * float(i), gain);
    return out;
}

// This patch and the next ones start from a copy of a stock patch, so their changes do not reach
// other effects that use it.
Patch thwip() {
    Patch p = patch::bubble();
    p.glide = 0.3f;
    p.glideTime = 0.035f;
    p.envelope.decay = 0.07f;
    return p;
}

Patch boing() {
    Patch p = patch::bubble();
    p.glide = 1.4f;
    p.glideTime = 0.04f;
    p.vibratoHz = 22.0f;
    p.vibratoDepth = 0.04f;
    p.envelope.decay = 0.08f;
    return p;
}

Patch plop() {
    Patch p = patch::bubble();
    p.glide = 0.5f;
    p.glideTime = 0.04f;
    p.envelope.decay = 0.06f;
    return p;
}

Patch shortPad(float release) {
    Patch p = patch::pad();
    p.envelope.attack = 0.08f;
    p.envelope.release = release;
    return p;
}

// The recipe of one praise word; word is the key that praise() looks up.
struct Jingle {
    std::string_view word;
    Patch instrument;
    // Must not be empty, because jingle() subtracts 1 from the unsigned size to find the last
    // note.
    std::vector<int> midis;
    // Seconds from the start of one note to the start of the next.
    float step;
};

// The order of the rows is the order of praiseWords(), so a stronger word belongs further down.
// The words are literals, so views of them stay valid for the whole run.
const std::vector<Jingle>& jingles() {
    static const std::vector<Jingle> all = {
        {"nice", patch::marimba(), {72, 76, 79}, 0.07f},
        {"great", patch::marimba(), {74, 78, 81, 86}, 0.065f},
        {"excellent", patch::pluck(), {76, 80, 83, 88, 92}, 0.055f},
        {"perfect", patch::bell(), {77, 81, 84, 89}, 0.08f},
        {"splendid", patch::chime(), {79, 81, 83, 86, 88, 91, 93, 95, 98}, 0.035f},
        {"outstanding", patch::marimba(), {69, 73, 76, 81, 85, 88, 93}, 0.05f},
        {"magnificent", patch::brass(), {70, 74, 77, 82}, 0.09f},
    };
    return all;
}

Mono jingle(const Jingle& style) {
    Mono out = arpeggio(style.instrument, style.midis, style.step, 0.6f);
    std::vector<int> octaveUp;
    for (int midi : style.midis) octaveUp.push_back(midi + 12);
    // A quiet chime doubles the tune an octave higher, 10 ms late.
    mixInto(out, arpeggio(patch::chime(), octaveUp, style.step, 0.15f), 0.01);
    // The shimmer starts together with the last note: 0.195 s for "great", with four notes 0.065 s
    // apart.
    const float last = style.step * float(style.midis.size() - 1);
    mixInto(out, renderNoise(noise::shimmer(), 0.2f, 7), last, 0.08f);
    return inRoom(out, 0.3f, 0.5f);
}

// Sits the synthetic voice in front of the jingle: rumble removed, a slightly detuned late
// copy to soften its buzz, and a little louder than the jingle at its loudest.
Mono spoken(const Mono& voice, float jingleLoudness) {
    // One filter runs through the whole voice and is captured by reference, so its state carries
    // over from sample to sample.
    Filter rumble(Filter::Mode::High, 150.0f);
    Mono clean(voice.size());
    std::transform(voice.begin(), voice.end(), clean.begin(), [&rumble](float s) { return rumble.process(s); });
    Mono out = clean;
    // The copy is 0.4% longer and so about 7 cents lower. Its lag grows from 12 ms at the start to
    // about 16 ms after one second.
    mixInto(out, resample(clean, 1.004), 0.012, 0.3f);
    const float loudness = loudestWindowRms(Audio{{out}}, 0.05);
    // Measured with the copy mixed in, so the factor of 1.6, about 4 dB, applies to the two
    // together. A silent voice is left unscaled, as it would divide by zero.
    if (loudness > 0) scale(out, 1.6f * jingleLoudness / loudness);
    return inRoom(out, 0.15f, 0.4f);
}

}  // namespace

Mono buttonPress() {
    Mono out = tone(patch::bubble(), 520.0f);
    mixInto(out, renderNoise(noise::click(), 0.005f, 11), 0, 0.25f);
    return finished(inRoom(out, 0.12f), 0.15f);
}

// The bubble enters at 0.16 s, just after the 0.14 s given to the whoosh, which leaves it 0.19 s
// before the cap.
Mono ballSwipe() {
    Mono out = renderNoise(noise::whoosh(), 0.14f, 21);
    mixInto(out, tone(patch::bubble(), 700.0f), 0.16, 0.3f);  // the bubbles settle in their new places
    return finished(inRoom(out, 0.15f), 0.35f);
}

Mono shootBall() {
    Mono out = tone(thwip(), 1300.0f);
    mixInto(out, renderNoise(noise::puff(), 0.02f, 31), 0, 0.35f);
    mixInto(out, tone(patch::kick(), 110.0f), 0, 0.4f);
    return finished(inRoom(out, 0.12f), 0.3f);
}

Mono wallHit() {
    Mono out = tone(boing(), 380.0f);
    mixInto(out, tone(patch::woodblock(), 1800.0f), 0, 0.5f);
    return finished(inRoom(out, 0.12f), 0.25f);
}

// The three bursts grow together in pops (3, 6, 10), spread (0.09, 0.2, 0.32 s) and longest length
// (0.4, 0.5, 0.6 s); keep them in step so that a larger group sounds bigger.
Mono smallBurst() {
    Mono out = pops(3, 0.09f, 600.0f, 1000.0f, 4);
    mixInto(out, renderNoise(noise::fizz(), 0.05f, 41), 0.02, 0.15f);
    return finished(inRoom(out, 0.18f), 0.4f);
}

Mono mediumBurst() {
    Mono out = pops(6, 0.2f, 500.0f, 1200.0f, 8);
    mixInto(out, arpeggio(patch::marimba(), {79, 84}, 0.08f, 0.3f), 0.02);
    mixInto(out, renderNoise(noise::fizz(), 0.1f, 42), 0.03, 0.18f);
    return finished(inRoom(out, 0.2f), 0.5f);
}

Mono bigBurst() {
    Mono out = tone(plop(), 180.0f);
    mixInto(out, pops(10, 0.32f, 450.0f, 1500.0f, 9), 0.01);
    // The chimes start at 0.05, 0.11, 0.17 and 0.23 s, while the pops are still going on.
    mixInto(out, arpeggio(patch::chime(), {84, 88, 91, 96}, 0.06f, 0.22f), 0.05);
    mixInto(out, renderNoise(noise::fizz(), 0.2f, 43), 0.03, 0.2f);
    return finished(inRoom(out, 0.22f), 0.6f);
}

Mono bubbleFall() {
    Mono out = tone(plop(), 260.0f);
    mixInto(out, renderNoise(noise::thud(), 0.01f, 51), 0, 0.4f);
    return finished(inRoom(out, 0.1f), 0.25f);
}

Mono coin() {
    Mono out = note(patch::coin(), 83, 0.07f);
    // The second note starts as the gate of the first closes, five semitones higher; the chime
    // adds the octave above it.
    mixInto(out, note(patch::coin(), 88, 0.3f), 0.07);
    mixInto(out, note(patch::chime(), 100), 0.07, 0.2f);
    return finished(inRoom(out, 0.2f), 0.6f);
}

Mono gameFail() {
    // A slow chromatic fall, each step softer, that comes to rest on a chord sagging into tune.
    Mono out;
    // The steps start at 0, 0.26 and 0.52 s with gains 0.7, 0.6 and 0.5. The chord at 0.78 s falls
    // on the next beat, so a change of the step time must move it too.
    const int fall[] = {72, 71, 70};
    for (std::size_t i = 0; i < std::size(fall); ++i)
        mixInto(out, note(patch::marimba(), fall[i]), 0.26 * double(i), 0.7f - 0.1f * float(i));
    Patch sigh = shortPad(0.35f);
    sigh.glide = 1.03f;
    sigh.glideTime = 0.4f;
    for (int midi : {62, 65, 69}) mixInto(out, note(sigh, midi, 0.7f), 0.78, 0.3f);
    mixInto(out, note(patch::marimba(), 69), 0.78, 0.6f);
    mixInto(out, note(patch::bass(), 50, 0.7f), 0.78, 0.4f);
    return finished(inRoom(out, 0.3f, 0.5f), 2.0f);
}

Mono win() {
    struct Call {
        float at;
        int midi;
        float gate;
    };
    // The last call, at 0.72 s, is the arrival: the chord, bass, bells and shimmer below all start
    // at that same time and have to move with it.
    const Call fanfare[] = {{0.0f, 67, 0.1f},  {0.12f, 72, 0.1f}, {0.24f, 76, 0.1f},
                            {0.36f, 79, 0.2f}, {0.6f, 76, 0.1f},  {0.72f, 79, 0.9f}};
    Mono out;
    for (const Call& call : fanfare) {
        mixInto(out, note(patch::brass(), call.midi, call.gate), call.at, 0.35f);
        mixInto(out, note(patch::marimba(), call.midi + 12), call.at, 0.25f);
    }
    for (int midi : {60, 64, 67}) mixInto(out, note(patch::brass(), midi, 0.9f), 0.72, 0.2f);
    mixInto(out, note(patch::bass(), 48, 0.9f), 0.72, 0.4f);
    mixInto(out, arpeggio(patch::bell(), {84, 88, 91, 96}, 0.08f, 0.15f), 0.72);
    mixInto(out, renderNoise(noise::shimmer(), 0.4f, 61), 0.72, 0.1f);
    return finished(inRoom(out, 0.3f, 0.5f), 2.5f);
}

// The last of the eight notes starts at 0.315 s. If the ring reaches the 0.8 s cap, its last 0.2 s
// fades.
Mono itemSparkle() {
    Mono out = arpeggio(patch::chime(), {84, 86, 88, 91, 93, 96, 98, 100}, 0.045f, 0.4f);
    mixInto(out, renderNoise(noise::shimmer(), 0.3f, 71), 0, 0.1f);
    for (int midi : {72, 79}) mixInto(out, note(patch::bell(), midi), 0, 0.15f);
    return finished(inRoom(out, 0.3f, 0.5f), 0.8f);
}

// Derived from the jingle table, so each word listed here is found by praise().
const std::vector<std::string_view>& praiseWords() {
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> all;
        for (const Jingle& style : jingles()) all.push_back(style.word);
        return all;
    }();
    return words;
}

Mono praise(std::string_view word, const Mono& voice) {
    const auto& all = jingles();
    const auto style = std::find_if(all.begin(), all.end(), [word](const Jingle& j) { return j.word == word; });
    // An unknown word is an error of the caller and throws instead of giving a silent sound.
    if (style == all.end()) throw std::invalid_argument("no praise jingle for " + std::string(word));
    constexpr double kVoiceAt = 0.05;
    Mono out = jingle(*style);
    // The jingle is measured before the voice is added, so the voice is set against the jingle
    // alone. An empty voice leaves just the jingle.
    if (!voice.empty()) mixInto(out, spoken(voice, loudestWindowRms(Audio{{out}}, 0.05)), kVoiceAt);
    const float voiceEnd = float(kVoiceAt + double(voice.size()) / kSampleRate);
    // The cap grows with a long word: a voice of 1.5 s ends at 1.55 s and allows 1.85 s, while one
    // of 0.9 s stays at the minimum of 1.4 s.
    return finished(out, std::max(1.4f, voiceEnd + 0.3f));
}

}  // namespace synth

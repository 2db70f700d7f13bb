/*
 * Turns short text scores into timed notes and mixes songs into seamless stereo loops. The parsers
 * share one tokeniser, and melodies and bar patterns share parseSteps, which lays their steps end
 * to end. renderLoop plays each note through its track's voice, adds it to the mix and to two mono
 * effect buses, and only then runs echo and reverb over the finished buses. Positions wrap at the
 * loop's length throughout.
 */
#include "sound/Sequencer.h"

#include "sound/Dsp.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace synth {
namespace {

// The parts are views into text, which must outlive them. Empty parts are dropped, so the double
// spaces used between bars are harmless.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        const std::string_view part = text.substr(0, end);
        if (!part.empty()) parts.push_back(part);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return parts;
}

[[noreturn]] void fail(std::string_view what, std::string_view token) {
    throw std::invalid_argument(std::string(what) + " '" + std::string(token) + "'");
}

// Parses a letter with an optional sharp or flat, consuming it from `text`.
int parsePitchClass(std::string_view& text) {
    constexpr int kNaturals[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') fail("bad pitch", text);
    int pitchClass = kNaturals[text[0] - 'A'];
    text.remove_prefix(1);
    if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
        pitchClass += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    // Adding 12 first keeps flats from going negative: Cb is 0 - 1 and becomes 11, while B# is 12
    // and becomes 0.
    return (pitchClass + 12) % 12;
}

int parseNoteName(std::string_view name) {
    std::string_view rest = name;
    const int pitchClass = parsePitchClass(rest);
    if (rest.size() != 1 || rest[0] < '0' || rest[0] > '9') fail("bad octave in", name);
    // C4 is MIDI note 60, hence the extra octave: Bb4 is 12 * 5 + 10 = 70.
    return 12 * (rest[0] - '0' + 1) + pitchClass;
}

// Returns semitones above the root. Only the third depends on the chord's mode, so degree 10 is 16
// above a major root and 15 above a minor one.
int degreeAbove(const Chord& chord, std::string_view degree) {
    const int third = chord.minor ? 3 : 4;
    if (degree == "1") return 0;
    if (degree == "3") return third;
    if (degree == "5") return 7;
    if (degree == "8") return 12;
    if (degree == "10") return 12 + third;
    if (degree == "12") return 19;
    fail("bad chord degree", degree);
}

struct Step {
    double beat = 0;
    double beats = 0;
    // These are views into the score text, so a step must not outlive it.
    std::vector<std::string_view> pitches;  // empty for a rest
};

std::vector<Step> parseSteps(std::string_view text) {
    std::vector<Step> steps;
    double beat = 0;
    for (std::string_view token : split(text, ' ')) {
        const std::size_t slash = token.find('/');
        if (slash == std::string_view::npos) fail("missing /beats in", token);
        // With no number after the slash, std::stod itself throws std::invalid_argument.
        const double beats = std::stod(std::string(token.substr(slash + 1)));
        const std::string_view pitches = token.substr(0, slash);
        steps.push_back({beat, beats, pitches == "r" ? std::vector<std::string_view>{} : split(pitches, '+')});
        beat += beats;
    }
    return steps;
}

// Downbeats a little stronger than other beats, off-beats a little softer: a gentle pulse.
float accent(double beat, int beatsPerBar) {
    // The tolerances absorb rounding in summed beats. With four beats to the bar, beat 8 gives 1,
    // beat 6 gives 0.85 and beat 6.5 gives 0.72.
    const double inBar = std::fmod(beat, beatsPerBar);
    if (inBar < 1e-6) return 1.0f;
    if (std::abs(inBar - std::round(inBar)) < 1e-6) return 0.85f;
    return 0.72f;
}

void wrapInto(Mono& loop, const Mono& sound, std::size_t start, float gain) {
    // In a loop of 100 samples, sample 15 of a sound starting at 90 lands at 5. A sound longer
    // than the loop goes round more than once, so no tail is cut.
    for (std::size_t i = 0; i < sound.size(); ++i) loop[(start + i) % loop.size()] += gain * sound[i];
}

// Runs a looping bus through an effect twice and keeps the second pass, so that the tail from
// the loop's end already sounds over its start, as it will when the loop repeats.
template <class Effect>
void addLooped(Audio& mix, const Mono& bus, Effect effect) {
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < bus.size(); ++i) {
            // Both passes must use the same effect object, since its state carries the tail over.
            const auto [left, right] = effect(bus[i]);
            if (pass == 1) {
                mix.channels[0][i] += left;
                mix.channels[1][i] += right;
            }
        }
    }
}

}  // namespace

std::vector<Chord> parseChords(std::string_view text) {
    std::vector<Chord> chords;
    for (std::string_view name : split(text, ' ')) {
        std::string_view rest = name;
        const int root = parsePitchClass(rest);
        // Only major and minor chords are known: "F#m" passes, "C7" throws.
        if (!rest.empty() && rest != "m") fail("bad chord", name);
        chords.push_back({root, rest == "m"});
    }
    return chords;
}

std::vector<Note> parseMelody(std::string_view text) {
    std::vector<Note> notes;
    for (const Step& step : parseSteps(text))
        for (std::string_view pitch : step.pitches) notes.push_back({step.beat, step.beats, parseNoteName(pitch)});
    return notes;
}

std::vector<Note> followChords(const std::vector<Chord>& chords, std::string_view barPattern, int lowest,
                               int beatsPerBar) {
    const std::vector<Step> steps = parseSteps(barPattern);
    std::vector<Note> notes;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& chord = chords[bar];
        // The second modulo is needed because % keeps the sign in C++. With lowest 53, C gives -53
        // % 12 = -5, then 7, so the root is 60; F gives 0 and stays at 53.
        const int root = lowest + ((chord.root - lowest) % 12 + 12) % 12;
        // Bars start beatsPerBar apart whatever the pattern adds up to, so a longer pattern
        // overlaps the next bar.
        for (const Step& step : steps)
            for (std::string_view degree : step.pitches)
                notes.push_back({double(bar) * beatsPerBar + step.beat, step.beats, root + degreeAbove(chord, degree)});
    }
    return notes;
}

Audio renderLoop(const Song& song) {
    const double samplesPerBeat = kSampleRate * 60.0 / song.bpm;
    // samplesPerBeat stays fractional and the whole length is rounded once, so no error builds up
    // from bar to bar.
    const auto length = static_cast<std::size_t>(std::llround(samplesPerBeat * song.beatsPerBar * song.bars));
    Audio mix{{Mono(length, 0.0f), Mono(length, 0.0f)}};
    Mono reverbBus(length, 0.0f), echoBus(length, 0.0f);

    for (const Track& track : song.tracks) {
        const auto [left, right] = panGains(track.pan);
        for (const Note& note : track.notes) {
            const float held = static_cast<float>(note.beats * 60.0 / song.bpm);
            const Mono sound = track.voice(note.midi, held, accent(note.beat, song.beatsPerBar));
            // Rounded from the note's own beat, so that errors do not add up; a note written past
            // the end comes in from the start.
            const auto start = static_cast<std::size_t>(std::llround(note.beat * samplesPerBeat)) % length;
            wrapInto(mix.channels[0], sound, start, track.gain * left);
            wrapInto(mix.channels[1], sound, start, track.gain * right);
            // The sends follow the track's gain but not its pan, as the buses are mono.
            wrapInto(reverbBus, sound, start, track.gain * track.reverbSend);
            wrapInto(echoBus, sound, start, track.gain * track.echoSend);
        }
    }

    const auto echoDelay = static_cast<std::size_t>(std::llround(song.echoBeats * samplesPerBeat));
    // The echo goes equally to both sides and straight into the mix, so the reverb does not hear
    // it.
    addLooped(mix, echoBus, [echo = Echo(echoDelay, song.echoFeedback, 3500.0f)](float in) mutable {
        const float out = echo.process(in);
        return std::pair{out, out};
    });
    addLooped(mix, reverbBus,
              [reverb = Reverb(song.reverbSize, 0.5f)](float in) mutable { return reverb.process(in); });
    return mix;
}

}  // namespace synth

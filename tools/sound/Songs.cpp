/*
 * Writes out two looping themes as text scores and track settings, and renders each through
 * renderLoop. The helpers wrap a patch or noise burst as a Voice and decide which of a note's
 * pitch, length and velocity it obeys. The chord list sets the number of bars and the
 * accompaniment is expanded over it, while the melody is a separate score that must be kept to the
 * same length by hand.
 */
#include "sound/Songs.h"

#include "sound/Instrument.h"
#include "sound/Sequencer.h"

namespace synth {
namespace {

// The closure owns its patch, so the voice stays valid after this returns.
Voice tonal(Patch patch) {
    return [patch = std::move(patch)](int midi, float seconds, float velocity) {
        return renderTone(patch, midiToHz(float(midi)), seconds, velocity);
    };
}

Voice noisy(NoiseBurst burst) {
    // The seed grows with each hit, so that repeated hits do not all start from the same one. It
    // lives in the closure, hence mutable, and pitch is ignored.
    return [burst, seed = 1u](int, float seconds, float velocity) mutable {
        Mono hit = renderNoise(burst, seconds, seed++);
        // renderNoise takes no velocity, so the accent is applied afterwards.
        scale(hit, velocity);
        return hit;
    };
}

Voice drum(Patch patch, float hz) {
    // The fixed gate of 4 s makes hits independent of the step lengths in the pattern, which then
    // only set the timing.
    return [patch = std::move(patch), hz](int, float, float velocity) { return renderTone(patch, hz, 4.0f, velocity); };
}

}  // namespace

Audio mapTheme() {
    // The space that ends each row matters: the literals are joined, and without it the last name
    // of one row would run into the first of the next.
    const auto chords = parseChords(
        "F Am Bb F Dm Bb Gm C "
        "Bb C Am Dm Bb C F C");
    // Each row is four bars, or 16 beats, and the four rows make the 64 beats of the 16 chords.
    // Beats beyond that would wrap onto the start of the loop.
    const auto melody = parseMelody(
        "C5/1.5 A4/0.5 C5/1 F5/1  E5/2 C5/1 A4/1  D5/1.5 C5/0.5 D5/1 F5/1  C5/3 r/1 "
        "D5/1 F5/1 A5/1.5 G5/0.5  F5/2 D5/1 F5/1  G5/1.5 F5/0.5 D5/1 Bb4/1  C5/2 E5/1 G5/1 "
        "F5/1 D5/0.5 F5/0.5 G5/2  E5/1 C5/0.5 E5/0.5 G5/2  A5/1.5 G5/0.5 E5/1 C5/1  D5/3 r/1 "
        "D5/1 F5/1 Bb5/1.5 A5/0.5  G5/1.5 F5/0.5 E5/1 D5/1  C5/1 A4/1 F4/1 A4/1  G4/2 r/2");
    // beatsPerBar stays at 4, which is also what followChords assumes by default; change both
    // together.
    Song song;
    song.bpm = 84;
    song.bars = int(chords.size());
    song.echoBeats = 0.75;
    song.reverbSize = 0.7f;
    // The last argument of followChords sets a part's register: 36 keeps the bass roots between 36
    // and 47, and 72 keeps the bell's roots between 72 and 83.
    song.tracks = {
        {.voice = tonal(patch::marimba()), .notes = melody, .gain = 0.55f, .reverbSend = 0.3f, .echoSend = 0.25f},
        {.voice = tonal(patch::bell()),
         .notes = followChords(chords, "5/2 3/2", 72),
         .gain = 0.15f,
         .pan = 0.35f,
         .reverbSend = 0.45f},
        {.voice = tonal(patch::pad()), .notes = followChords(chords, "1+3+5/4", 53), .gain = 0.2f, .reverbSend = 0.35f},
        {.voice = tonal(patch::pluck()),
         .notes = followChords(chords, "1/1 5/1 10/1 5/1", 53),
         .gain = 0.2f,
         .pan = -0.35f,
         .reverbSend = 0.2f,
         .echoSend = 0.2f},
        {.voice = tonal(patch::bass()),
         .notes = followChords(chords, "1/2 5/1.5 1/0.5", 36),
         .gain = 0.45f,
         .reverbSend = 0.05f},
    };
    return renderLoop(song);
}

Audio playTheme() {
    const auto chords = parseChords(
        "C G Am F C G F G "
        "Am F C G Am F Dm G");
    // Here each row is two bars, or 8 beats, and again they add up to 64.
    const auto melody = parseMelody(
        "E5/0.5 G5/0.5 C6/1 G5/0.5 E5/0.5 G5/1  D5/0.5 G5/0.5 B5/1 A5/0.5 G5/0.5 D5/1 "
        "C5/0.5 E5/0.5 A5/1 G5/0.5 E5/0.5 C5/1  A4/1 C5/0.5 F5/1.5 r/1 "
        "E5/0.5 G5/0.5 C6/1 D6/0.5 C6/0.5 G5/1  B5/0.5 A5/0.5 G5/1 D5/1 G5/1 "
        "A5/0.5 G5/0.5 F5/0.5 E5/0.5 F5/1 A5/1  G5/3 r/1 "
        "A5/1 E5/0.5 A5/0.5 C6/1 B5/1  A5/1 F5/0.5 A5/0.5 C6/2 "
        "G5/1 E5/0.5 G5/0.5 C6/1 E6/1  D6/1.5 B5/0.5 G5/2 "
        "E5/0.5 A5/0.5 C6/0.5 A5/0.5 E5/1 A5/1  F5/0.5 A5/0.5 C6/0.5 A5/0.5 F5/1 C5/1 "
        "D5/0.5 F5/0.5 A5/0.5 D6/0.5 C6/1 A5/1  B5/1 G5/1 D5/1 r/1");
    Song song;
    song.bpm = 112;
    song.bars = int(chords.size());
    // Given in beats, the echo follows the tempo: 0.75 beat lasts 0.40 s at 112 bpm, against 0.54
    // s at the 84 bpm of mapTheme.
    song.echoBeats = 0.75;
    song.echoFeedback = 0.3f;
    song.reverbSize = 0.5f;
    // Drum patterns follow the chords only for their timing: the drums ignore the pitch.
    song.tracks = {
        {.voice = tonal(patch::marimba()), .notes = melody, .gain = 0.5f, .reverbSend = 0.25f, .echoSend = 0.2f},
        {.voice = tonal(patch::pluck()),
         .notes = followChords(chords, "1/0.5 5/0.5 8/0.5 5/0.5 10/0.5 8/0.5 5/0.5 8/0.5", 55),
         .gain = 0.18f,
         .pan = 0.3f,
         .reverbSend = 0.2f,
         .echoSend = 0.15f},
        {.voice = tonal(patch::pad()),
         .notes = followChords(chords, "1+3+5/4", 55),
         .gain = 0.12f,
         .pan = -0.2f,
         .reverbSend = 0.3f},
        {.voice = tonal(patch::bass()),
         .notes = followChords(chords, "1/1 r/0.5 1/0.5 5/1 8/0.5 5/0.5", 36),
         .gain = 0.45f,
         .reverbSend = 0.05f},
        {.voice = drum(patch::kick(), 55.0f),
         .notes = followChords(chords, "1/1 r/1 1/1 r/0.5 1/0.5", 36),
         .gain = 0.5f},
        {.voice = noisy(noise::shaker()),
         .notes = followChords(chords, "r/0.5 1/0.5 r/0.5 1/0.5 r/0.5 1/0.5 r/0.5 1/0.5", 36),
         .gain = 0.2f,
         .pan = 0.25f,
         .reverbSend = 0.1f},
        {.voice = noisy(noise::snap()),
         .notes = followChords(chords, "r/1 1/1 r/1 1/1", 36),
         .gain = 0.18f,
         .pan = -0.1f,
         .reverbSend = 0.25f},
    };
    // The voices are built anew on each call, so the noise seeds start from 1 again.
    return renderLoop(song);
}

}  // namespace synth

#pragma once

#include "sound/Audio.h"

#include <functional>
#include <string_view>
#include <vector>

namespace synth {

struct Note {
    double beat = 0;   // from the start of the loop
    double beats = 1;  // held for
    int midi = 60;
};

struct Chord {
    int root = 0;  // pitch class, 0 = C
    bool minor = false;
};

// Chord names separated by spaces, one per bar: "F Dm Bb C".
std::vector<Chord> parseChords(std::string_view text);

// Steps "pitch/beats" separated by spaces. A pitch is a note name with its octave (C5, Bb4,
// F#3), r for a rest, or several joined by '+' for a chord: "C5/1 E5+G5/0.5 r/0.5".
std::vector<Note> parseMelody(std::string_view text);

// Plays one bar's pattern over every chord. Its pitches are chord degrees (1, 3, 5, 8, 10, 12:
// root, third, fifth and their octaves) above the chord's root placed at or above `lowest`,
// so that each part stays in its own register as the chords change.
std::vector<Note> followChords(const std::vector<Chord>& chords, std::string_view barPattern, int lowest,
                               int beatsPerBar = 4);

// Renders one note: its MIDI pitch, how long it is held (s) and how hard it is played.
using Voice = std::function<Mono(int midi, float seconds, float velocity)>;

struct Track {
    Voice voice;
    std::vector<Note> notes;
    float gain = 1;
    float pan = 0;  // -1 left .. 1 right
    float reverbSend = 0;
    float echoSend = 0;
};

struct Song {
    double bpm = 100;
    int beatsPerBar = 4;
    int bars = 16;
    std::vector<Track> tracks;
    double echoBeats = 0.75;
    float echoFeedback = 0.35f;
    float reverbSize = 0.6f;
};

// The song as a stereo loop of exactly `bars` bars. Whatever sounds past the end (note
// tails, echoes, reverb) is wrapped onto the start, so the last sample flows into the first.
Audio renderLoop(const Song& song);

}  // namespace synth

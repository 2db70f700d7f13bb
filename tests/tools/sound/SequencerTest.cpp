#include "sound/Sequencer.h"

#include "sound/Instrument.h"
#include "sound/Measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace synth;

Voice sine() {
    return [](int midi, float seconds, float velocity) {
        Patch patch;
        patch.envelope = {0.002f, 0.5f, 0.6f, 0.2f};
        return renderTone(patch, midiToHz(float(midi)), seconds, velocity);
    };
}

float loudestIn(const Mono& samples, std::size_t from, std::size_t to) {
    float highest = 0;
    for (std::size_t i = from; i < to; ++i) highest = std::max(highest, std::abs(samples[i]));
    return highest;
}

TEST(SequencerTest, MelodyStepsAdvanceByTheirBeatsAndChordsShareOneStep) {
    const auto notes = parseMelody("C4/1 r/0.5 E4+G4/0.5 Bb3/2");
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].midi, 60);
    EXPECT_DOUBLE_EQ(notes[1].beat, 1.5);
    EXPECT_EQ(notes[1].midi, 64);
    EXPECT_DOUBLE_EQ(notes[2].beat, 1.5);
    EXPECT_EQ(notes[2].midi, 67);
    EXPECT_DOUBLE_EQ(notes[3].beat, 2.0);
    EXPECT_EQ(notes[3].midi, 58);
}

TEST(SequencerTest, ChordPatternsStayAtOrAboveTheirLowestNote) {
    const auto notes = followChords(parseChords("C Am"), "1+3+5/4", 55);
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_EQ(notes[0].midi, 60);  // C4: the first C at or above G3
    EXPECT_EQ(notes[1].midi, 64);
    EXPECT_EQ(notes[3].midi, 57);  // A3
    EXPECT_EQ(notes[4].midi, 60);  // minor third
    EXPECT_DOUBLE_EQ(notes[3].beat, 4.0);
}

TEST(SequencerTest, ALoopIsWholeBarsLongAndItsTailsSoundOverItsStart) {
    Song song;
    song.bpm = 120;
    song.bars = 1;
    song.reverbSize = 0.5f;
    // The note starts half a beat before the end, so most of it sounds after the loop point.
    song.tracks = {
        {.voice = sine(), .notes = parseMelody("r/3.5 A4/0.5"), .gain = 0.5f, .reverbSend = 0.3f, .echoSend = 0.2f}};
    const Audio loop = renderLoop(song);

    ASSERT_EQ(loop.channels.size(), 2u);
    ASSERT_EQ(loop.frames(), 88200u);  // 4 beats of 0.5 s
    EXPECT_GT(loudestIn(loop.channels[0], 0, 4410), 0.1f);
    EXPECT_TRUE(measureSeam(loop).smooth());
}

}  // namespace

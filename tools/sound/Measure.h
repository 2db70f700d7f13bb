#pragma once

#include "sound/Audio.h"

namespace synth {

float peak(const Audio& audio);
float rms(const Audio& audio);
// The RMS of the loudest window: a short effect is heard at its loudest moment, not on average.
float loudestWindowRms(const Audio& audio, double windowSeconds);
float gainToDb(float gain);
// How far a copy strays from the original, relative to the original's RMS: a lossy copy that is
// sample-aligned stays far below 0 dB, one shifted by even a few samples does not.
float differenceDb(const Audio& original, const Audio& copy);

// How a loop's last sample meets its first, against the steps between neighbouring samples
// on either side of the seam.
struct Seam {
    float jump = 0;        // largest |first - last| over the channels
    float nearbyStep = 0;  // largest step within a few milliseconds of the seam
    bool smooth() const { return jump <= nearbyStep; }
};
Seam measureSeam(const Audio& loop);

}  // namespace synth

/*
 * Lists the sounds as recipes that render only when their make function is called, and supplies
 * the steps before and after rendering. A praise word takes its voice from loadVoice(); the other
 * recipes ignore that argument. normaliseLoudness() then works on the rendered samples, using the
 * kind and trim of the same SoundSpec.
 */
#include "sound/Catalogue.h"

#include "sound/Dsp.h"
#include "sound/Effects.h"
#include "sound/Measure.h"
#include "sound/Songs.h"
#include "sound/Wav.h"

#include <algorithm>
#include <string_view>

namespace synth {
namespace {

struct Loudness {
    float rmsDb;
    float ceilingDb;
};

// Effects are measured at their loudest 50 ms, music over its whole length; effects come out
// a few dB above the music so that they read clearly over it.
constexpr Loudness kEffectLoudness{-12.0f, -1.0f};
constexpr Loudness kMusicLoudness{-21.0f, -1.5f};

SoundSpec effect(std::string name, Mono (*make)(), float trimDb = 0.0f) {
    return {std::move(name), Kind::Effect, "", trimDb, [make](const Mono&) { return Audio{{make()}}; }};
}

SoundSpec music(std::string name, Audio (*make)()) {
    return {std::move(name), Kind::Music, "", 0.0f, [make](const Mono&) { return make(); }};
}

// word must be non-empty and start with a to z: "nice" is spoken as "Nice!". The lambda keeps only
// a view, so the characters must outlive the catalogue, as string literals do.
SoundSpec praised(std::string_view word) {
    std::string spoken(word);
    spoken[0] = char(spoken[0] - 'a' + 'A');
    return {std::string(word), Kind::Effect, spoken + "!", 0.0f,
            [word](const Mono& voice) { return Audio{{praise(word, voice)}}; }};
}

}  // namespace

const std::vector<SoundSpec>& catalogue() {
    static const std::vector<SoundSpec> all = [] {
        std::vector<SoundSpec> specs = {
            music("levelbg", mapTheme),
            music("gamelevelbg", playTheme),
            effect("btnpress", buttonPress, -2.0f),
            effect("ball_swipe", ballSwipe),
            effect("shoot_ball", shootBall),
            effect("collisionwall", wallHit, -3.0f),
            effect("bomb4", smallBurst),
            effect("bomb8", mediumBurst),
            effect("bomb9", bigBurst),
            effect("bubblefall", bubbleFall, -4.0f),
            effect("coin1", coin),
            effect("gamefail", gameFail),
            effect("win", win),
            effect("bubblepropnom", itemSparkle),
        };
        for (std::string_view word : praiseWords()) specs.push_back(praised(word));
        return specs;
    }();
    return all;
}

Mono loadVoice(const std::filesystem::path& path) {
    const Audio speech = readWav(path);
    Mono mixed(speech.frames(), 0.0f);
    for (const Mono& channel : speech.channels)
        for (std::size_t i = 0; i < mixed.size(); ++i) mixed[i] += channel[i] / float(speech.channels.size());
    // Speech at 22050 Hz gives a ratio of 2: twice the samples for the same duration.
    Mono voice = resample(mixed, double(kSampleRate) / speech.sampleRate);
    trimSilence(voice, 0.003f, true);
    fadeOut(voice, 0.02f);
    return voice;
}

void normaliseLoudness(Audio& audio, const SoundSpec& sound) {
    const bool isMusic = sound.kind == Kind::Music;
    const Loudness target = isMusic ? kMusicLoudness : kEffectLoudness;
    const float measured = isMusic ? rms(audio) : loudestWindowRms(audio, 0.05);
    const float loudest = peak(audio);
    // Silence has no level to scale and would divide by zero.
    if (measured <= 0 || loudest <= 0) return;
    // The smaller gain wins, so a peaky sound may stay below its loudness target. An effect
    // trimmed by -3 aims at -15 dB, or 0.178; measured at 0.1 it asks for 1.78, but a peak of 0.8
    // under the -1 dB ceiling allows only 1.11.
    const float gain = std::min(dbToGain(target.rmsDb + sound.trimDb) / measured, dbToGain(target.ceilingDb) / loudest);
    for (Mono& channel : audio.channels) scale(channel, gain);
}

}  // namespace synth

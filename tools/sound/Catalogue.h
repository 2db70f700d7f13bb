#pragma once

#include "sound/Audio.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace synth {

enum class Kind { Effect, Music };

struct SoundSpec {
    std::string name;  // the file's name without extension
    Kind kind;
    std::string spoken;  // words said over the sound, empty for none
    float trimDb;        // below the common loudness: for sounds heard many at once or very often
    std::function<Audio(const Mono& voice)> make;
};

// Every sound of the game.
const std::vector<SoundSpec>& catalogue();

// A spoken word as written by the speech synthesiser: mixed down to mono, brought to
// kSampleRate, its leading and trailing silence cut.
Mono loadVoice(const std::filesystem::path& path);

// Brings a sound to the common loudness of its kind without letting its peak pass the ceiling.
void normaliseLoudness(Audio& audio, const SoundSpec& sound);

}  // namespace synth

#pragma once

#include "sound/Audio.h"

#include <filesystem>

namespace synth {

// 16-bit PCM, rounded and clamped to full scale. Throws std::runtime_error when the file
// cannot be written.
void writeWav(const std::filesystem::path& path, const Audio& audio);

// Reads 16-bit PCM only (what espeak-ng and lame --decode write). A data chunk that claims
// more bytes than the file holds, as a streamed header does, is read to the end of the file.
Audio readWav(const std::filesystem::path& path);

}  // namespace synth

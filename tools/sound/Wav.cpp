/*
 * Writes audio as 16-bit PCM WAV files and reads such files back. Small helpers put together and
 * take apart little-endian numbers byte by byte, so the host's byte order does not matter.
 * writeWav builds the whole file in memory before it opens the output; readWav loads a whole file,
 * walks its chunks and needs the format before the data it describes. Errors are thrown as
 * std::runtime_error with the path in the message.
 */
#include "sound/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace synth {
namespace {

// Low byte first: 0x1234 is stored as 0x34, 0x12.
void putU16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

void putU32(std::string& out, std::uint32_t value) {
    putU16(out, static_cast<std::uint16_t>(value & 0xffff));
    putU16(out, static_cast<std::uint16_t>(value >> 16));
}

std::uint32_t getU16(std::string_view bytes, std::size_t at) {
    // The cast to std::uint8_t comes first because char may be signed, and a byte of 0xff would
    // then widen to -1 and set all higher bits. The caller makes sure that both bytes exist.
    return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8;
}

std::uint32_t getU32(std::string_view bytes, std::size_t at) { return getU16(bytes, at) | getU16(bytes, at + 2) << 16; }

std::int16_t toPcm(float sample) {
    // Clamping comes before the conversion, so loud samples flatten at full scale instead of
    // wrapping round. The range written is -32767 to 32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Format {
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0;
};

Format parseFormat(std::string_view chunk, const std::filesystem::path& path) {
    // The fields read are the format tag at 0, where 1 means plain PCM, and the bits per sample at
    // 14. Any other tag is refused, even if its samples are 16-bit.
    if (chunk.size() < 16 || getU16(chunk, 0) != 1 || getU16(chunk, 14) != 16)
        throw std::runtime_error(path.string() + " is not 16-bit PCM");
    return {getU16(chunk, 2), getU32(chunk, 4)};
}

Audio decodePcm(std::string_view data, Format format) {
    Audio audio;
    audio.sampleRate = static_cast<int>(format.sampleRate);
    // Rounds down, so an incomplete last frame is dropped: 10 bytes of stereo give 2 frames. The
    // channel count must not be 0, which readWav checks before calling.
    const std::size_t frames = data.size() / (2 * format.channels);
    audio.channels.assign(format.channels, Mono(frames));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        for (std::size_t channel = 0; channel < format.channels; ++channel) {
            const auto raw = static_cast<std::uint16_t>(getU16(data, 2 * (frame * format.channels + channel)));
            // Going through std::int16_t restores the sign: 0xffff is -1, not 65535. Dividing by
            // 32768 keeps even the lowest value, -32768, at -1.
            audio.channels[channel][frame] = static_cast<std::int16_t>(raw) / 32768.0f;
        }
    }
    return audio;
}

}  // namespace

void writeWav(const std::filesystem::path& path, const Audio& audio) {
    const auto channels = static_cast<std::uint32_t>(audio.channels.size());
    const auto rate = static_cast<std::uint32_t>(audio.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(audio.frames() * channels * 2);

    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 36 bytes up to the samples, plus the
    // samples.
    putU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    putU32(out, 16);
    putU16(out, 1);
    putU16(out, static_cast<std::uint16_t>(channels));
    putU32(out, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    putU32(out, rate * channels * 2);
    putU16(out, static_cast<std::uint16_t>(channels * 2));
    putU16(out, 16);
    out += "data";
    putU32(out, dataBytes);
    out.reserve(out.size() + dataBytes);
    // Samples are interleaved frame by frame, so each channel must hold at least audio.frames()
    // samples.
    for (std::size_t frame = 0; frame < audio.frames(); ++frame)
        for (const Mono& channel : audio.channels) putU16(out, static_cast<std::uint16_t>(toPcm(channel[frame])));

    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

Audio readWav(const std::filesystem::path& path) {
    const std::string bytes = readFile(path);
    const std::string_view view = bytes;
    if (view.size() < 12 || view.substr(0, 4) != "RIFF" || view.substr(8, 4) != "WAVE")
        throw std::runtime_error(path.string() + " is not a WAV file");

    Format format;
    for (std::size_t at = 12; at + 8 <= view.size();) {
        const std::string_view id = view.substr(at, 4);
        // The loop condition leaves room for the 8-byte chunk header, so this subtraction cannot
        // go below zero.
        const std::size_t size = std::min<std::size_t>(getU32(view, at + 4), view.size() - at - 8);
        const std::string_view chunk = view.substr(at + 8, size);
        if (id == "fmt ") format = parseFormat(chunk, path);
        if (id == "data") {
            if (format.channels == 0) throw std::runtime_error(path.string() + " has data before its format");
            return decodePcm(chunk, format);
        }
        // Chunks are padded to an even length: one of 5 bytes moves on by 14. Chunks with other
        // ids are skipped this way.
        at += 8 + size + (size & 1);
    }
    throw std::runtime_error(path.string() + " has no data");
}

}  // namespace synth

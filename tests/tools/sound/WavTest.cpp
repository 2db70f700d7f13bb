#include "sound/Wav.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t u32At(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

std::uint32_t u16At(const std::string& bytes, std::size_t at) {
    return std::uint8_t(bytes[at]) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8;
}

class WavTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path path = dir.file("sound.wav");
};

TEST_F(WavTest, WritesA16BitPcmHeader) {
    synth::writeWav(path, {{{0.0f, 0.5f, -0.5f}, {1.0f, -1.0f, 0.0f}}});
    const std::string bytes = bytesOf(path);
    ASSERT_EQ(bytes.size(), 44u + 12u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(u32At(bytes, 4), 36u + 12u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32At(bytes, 16), 16u);
    EXPECT_EQ(u16At(bytes, 20), 1u);       // PCM
    EXPECT_EQ(u16At(bytes, 22), 2u);       // channels
    EXPECT_EQ(u32At(bytes, 24), 44100u);   // sample rate
    EXPECT_EQ(u32At(bytes, 28), 176400u);  // bytes per second
    EXPECT_EQ(u16At(bytes, 32), 4u);       // bytes per frame
    EXPECT_EQ(u16At(bytes, 34), 16u);      // bits
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(u32At(bytes, 40), 12u);
    EXPECT_EQ(u16At(bytes, 44 + 2), 0x7fffu);  // first frame, right channel: full scale
}

TEST_F(WavTest, ReadsBackWhatItWroteInterleavedAndClamped) {
    synth::writeWav(path, {{{0.25f, -0.75f, 2.0f}, {0.1f, 0.2f, -3.0f}}});
    const synth::Audio audio = synth::readWav(path);
    ASSERT_EQ(audio.channels.size(), 2u);
    ASSERT_EQ(audio.frames(), 3u);
    EXPECT_EQ(audio.sampleRate, 44100);
    EXPECT_NEAR(audio.channels[0][0], 0.25f, 1e-4f);
    EXPECT_NEAR(audio.channels[0][1], -0.75f, 1e-4f);
    EXPECT_NEAR(audio.channels[0][2], 1.0f, 1e-4f);
    EXPECT_NEAR(audio.channels[1][1], 0.2f, 1e-4f);
    EXPECT_NEAR(audio.channels[1][2], -1.0f, 1e-4f);
}

TEST_F(WavTest, ReadsAStreamedHeaderToTheEndOfTheFile) {
    synth::writeWav(path, {{{0.5f, 0.5f}}});
    std::string bytes = bytesOf(path);
    bytes.replace(40, 4, "\xff\xff\xff\x7f");  // as a writer that could not seek back leaves it
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(synth::readWav(path).frames(), 2u);
}

}  // namespace

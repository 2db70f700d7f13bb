#include "engine/backend/sdl/SdlAudio.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/render/RenderTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <SDL.h>

#include <cstdint>
#include <fstream>

namespace {

// A short silent mono WAV file.
void writeSilence(const std::string& path) {
    const std::uint32_t rate = 22050, samples = 2205;
    auto word = [](std::ofstream& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    word(out, 36 + samples * 2, 4);
    out << "WAVEfmt ";
    word(out, 16, 4);
    word(out, 1, 2);
    word(out, 1, 2);
    word(out, rate, 4);
    word(out, rate * 2, 4);
    word(out, 2, 2);
    word(out, 16, 2);
    out << "data";
    word(out, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) word(out, 0, 2);
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_F(SdlAudioTest, PlaysMusicAndEffectsFromFiles) {
    auto audio = hx::SdlAudio::open();
    ASSERT_NE(dynamic_cast<hx::SdlAudio*>(audio.get()), nullptr) << "the dummy driver is an audio device";
    TempDir folder;
    std::string file = folder.file("tone.wav");
    writeSilence(file);

    audio->playMusic(file, true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic(true);
    EXPECT_FALSE(audio->isMusicPlaying());

    unsigned first = audio->playEffect(file, true, 1, 0, 1);
    unsigned second = audio->playEffect(file, false, 1, -1, 0.5f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    audio->stopEffect(first);
    audio->stopAllEffects();
}

TEST_F(SdlAudioTest, AMissingSoundPlaysNothingAndIsReportedOnce) {
    auto audio = hx::SdlAudio::open();
    std::string missing = renderFixture("no-such-sound.mp3");
    LogCapture log;
    EXPECT_NE(audio->playEffect(missing, false, 1, 0, 1), 0u);
    audio->preloadEffect(missing);
    audio->playMusic(missing, true);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic(missing, false);
    EXPECT_EQ(log.countContaining(missing), 1);
}

TEST_F(SdlAudioTest, WithoutAnAudioDeviceTheGamePlaysSilently) {
    std::string previous = SDL_getenv("SDL_AUDIODRIVER") ? SDL_getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    auto audio = hx::SdlAudio::open();
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    auto* silent = dynamic_cast<hx::RecordingAudio*>(audio.get());
    ASSERT_NE(silent, nullptr);
    silent->playMusic("sound/bg.mp3", true);
    EXPECT_EQ(silent->currentMusic(), "sound/bg.mp3");
    EXPECT_EQ(log.lines.size(), 1u);
}

} // namespace

#include "engine/audio/RecordingAudio.h"

#include <gtest/gtest.h>

namespace {

// A long session's effects, never stopped and never taken, leave the engine's memory bounded.
TEST(RecordingAudio, KeepsABoundedHistory) {
    hx::RecordingAudio audio;
    constexpr std::size_t kStarts = 100000;
    for (std::size_t i = 0; i < kStarts; ++i) audio.playEffect("sound/pop.mp3", false, 1, 0, 1);
    EXPECT_EQ(audio.playingEffects(), hx::RecordingAudio::kChannels);
    std::size_t dropped = 0;
    auto played = audio.takePlayed(&dropped);
    ASSERT_FALSE(played.empty());
    EXPECT_LT(played.size(), kStarts);
    EXPECT_EQ(played.size() + dropped, kStarts);
    EXPECT_TRUE(audio.takePlayed(&dropped).empty());
    EXPECT_EQ(dropped, 0u);

    unsigned looped = audio.playEffect("sound/loop.mp3", true, 1, 0, 1);
    audio.stopEffect(looped);
    EXPECT_EQ(audio.playingEffects(), hx::RecordingAudio::kChannels - 1);
}

} // namespace

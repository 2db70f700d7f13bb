#include "sound/Catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> names() {
    std::vector<std::string> all;
    for (const synth::SoundSpec& sound : synth::catalogue()) all.push_back(sound.name);
    std::sort(all.begin(), all.end());
    return all;
}

TEST(SoundCatalogueTest, MakesEverySoundTheGamePlays) {
    const std::vector<std::string> expected = {
        "ball_swipe",  "bomb4",         "bomb8",       "bomb9",    "btnpress",    "bubblefall", "bubblepropnom",
        "coin1",       "collisionwall", "excellent",   "gamefail", "gamelevelbg", "great",      "levelbg",
        "magnificent", "nice",          "outstanding", "perfect",  "shoot_ball",  "splendid",   "win"};
    EXPECT_EQ(names(), expected);
}

TEST(SoundCatalogueTest, EverySoundIsCommittedAsMp3) {
    for (const std::string& name : names())
        EXPECT_TRUE(std::filesystem::exists(std::string(HEXPOP_SOURCE_DIR) + "/assets/sound/" + name + ".mp3")) << name;
}

TEST(SoundCatalogueTest, OnlyThePraiseWordsAreSpoken) {
    for (const synth::SoundSpec& sound : synth::catalogue()) {
        const bool praise = sound.name == "nice" || sound.name == "great" || sound.name == "excellent" ||
                            sound.name == "perfect" || sound.name == "splendid" || sound.name == "outstanding" ||
                            sound.name == "magnificent";
        EXPECT_EQ(!sound.spoken.empty(), praise) << sound.name;
    }
}

}  // namespace

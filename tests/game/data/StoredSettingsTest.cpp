#include "support/TempDir.h"

#include "data/StoredSettings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Every test runs on a fresh store in its own data folder.
class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::log::setStderrLevel(hx::log::Level::Error);
        hx::Files::instance().setDataDir(dir_.path());
        hx::SettingsStore::closeInstance();
    }
    void TearDown() override {
        hx::SettingsStore::closeInstance();
        hx::Files::instance().setDataDir("");
    }
    // As if the game were started again on the same device.
    static void restart() { hx::SettingsStore::closeInstance(); }

    TempDir dir_;
};

TEST_F(StoredSettingsTest, KeyNamesAreExact) {
    EXPECT_STREQ(StoredSettings::kSaveGold, "save_gold");
    EXPECT_STREQ(StoredSettings::kLevelOpen, "LevelOpen");
    EXPECT_STREQ(StoredSettings::kTreasureId, "TREASUREID");
    EXPECT_STREQ(StoredSettings::kLvlPassList, "LvlPassList");
    EXPECT_STREQ(StoredSettings::kMusicSwitch, "SAVE_MUSIC_SWITCH");
    EXPECT_EQ(StoredSettings::chapterUnlockSectionKey(1), "savechapter1_unlock_section");
    EXPECT_EQ(StoredSettings::chapterUnlockSectionKey(12), "savechapter12_unlock_section");
}

TEST_F(StoredSettingsTest, FreshInstallationReadsDefaultsAndWritesNothing) {
    EXPECT_EQ(StoredSettings::getGold(), 500);
    EXPECT_EQ(StoredSettings::getLevelOpen(), 1);
    EXPECT_EQ(StoredSettings::getTreasureId(), 1);
    EXPECT_TRUE(StoredSettings::getMusicSwitch());
    EXPECT_EQ(StoredSettings::getLvlPassList(), "");
    EXPECT_TRUE(StoredSettings::splitIntList(StoredSettings::getLvlPassList()).empty());
    EXPECT_EQ(StoredSettings::getChapterUnlockSection(1), "");
    EXPECT_EQ(StoredSettings::getChapterUnlockSection(3), "");
    EXPECT_TRUE(StoredSettings::splitList(StoredSettings::getChapterUnlockSection(3)).empty());
    EXPECT_TRUE(hx::SettingsStore::instance().entries().empty());
}

TEST_F(StoredSettingsTest, EachKeyIsStoredWithItsType) {
    EXPECT_TRUE(StoredSettings::setGold(120));
    EXPECT_TRUE(StoredSettings::setLevelOpen(2));
    EXPECT_TRUE(StoredSettings::setTreasureId(3));
    EXPECT_TRUE(StoredSettings::setLvlPassList("1001|1002"));
    EXPECT_TRUE(StoredSettings::setChapterUnlockSection(1, "1001,3200,3,0"));
    EXPECT_TRUE(StoredSettings::setMusicSwitch(false));
    std::vector<std::string> seen;
    for (const auto& entry : hx::SettingsStore::instance().entries())
        seen.push_back(entry.key + ":" + entry.type + "=" + entry.value);
    EXPECT_EQ(seen, (std::vector<std::string>{"LevelOpen:int=2", "LvlPassList:string=1001|1002",
                                              "SAVE_MUSIC_SWITCH:bool=false", "TREASUREID:int=3",
                                              "save_gold:int=120",
                                              "savechapter1_unlock_section:string=1001,3200,3,0"}));
}

TEST_F(StoredSettingsTest, CoinsAreReadModifyWrite) {
    EXPECT_TRUE(StoredSettings::addGold(100)); // from the default 500
    EXPECT_EQ(StoredSettings::getGold(), 600);
    EXPECT_TRUE(StoredSettings::addGold(-100));
    EXPECT_EQ(StoredSettings::getGold(), 500);
    EXPECT_EQ(hx::SettingsStore::instance().getInt("save_gold", -1), 500);
    EXPECT_TRUE(StoredSettings::addGold(-600));
    EXPECT_EQ(StoredSettings::getGold(), 0) << "coins never go negative";
    StoredSettings::setGold(INT_MAX - 5);
    EXPECT_TRUE(StoredSettings::addGold(100));
    EXPECT_EQ(StoredSettings::getGold(), INT_MAX) << "nor wrap";
}

TEST_F(StoredSettingsTest, ValuesSurviveARestart) {
    StoredSettings::setMusicSwitch(false);
    StoredSettings::setGold(42);
    StoredSettings::setChapterUnlockSection(3, "2001,0,0,0");
    restart();
    EXPECT_FALSE(StoredSettings::getMusicSwitch());
    EXPECT_EQ(StoredSettings::getGold(), 42);
    EXPECT_EQ(StoredSettings::getChapterUnlockSection(3), "2001,0,0,0");
    EXPECT_EQ(StoredSettings::getChapterUnlockSection(2), "");
}

struct ListCase {
    std::vector<int> ids;
    std::string text;
};

class IntListCases : public ::testing::TestWithParam<ListCase> {};

TEST_P(IntListCases, JoinAndSplitAgree) {
    EXPECT_EQ(StoredSettings::joinIntList(GetParam().ids), GetParam().text);
    EXPECT_EQ(StoredSettings::splitIntList(GetParam().text), GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(StoredSettings, IntListCases,
                         ::testing::Values(ListCase{{}, ""}, ListCase{{1}, "1"}, ListCase{{1, 2}, "1|2"},
                                           ListCase{{1, 2, 3}, "1|2|3"}, ListCase{{1001, -4, 0}, "1001|-4|0"}));

TEST(StoredSettingsList, SeparatorCountIsItemsLessOne) {
    EXPECT_EQ(StoredSettings::joinList({"1001,3200,3,0"}), "1001,3200,3,0");
    EXPECT_EQ(StoredSettings::joinList({"1001,3200,3,0", "1002,0,0,0"}), "1001,3200,3,0|1002,0,0,0");
    EXPECT_EQ(StoredSettings::joinList({}), "");
    EXPECT_EQ(StoredSettings::splitList("1001,3200,3,0|1002,0,0,0"),
              (std::vector<std::string>{"1001,3200,3,0", "1002,0,0,0"}));
    EXPECT_EQ(StoredSettings::splitList("a||b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(StoredSettings::splitList("").empty());
}

} // namespace

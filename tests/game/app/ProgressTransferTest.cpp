#include "support/TempDir.h"

#include "app/ProgressTransfer.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

constexpr const char* kGood = R"({"format": "hexpop-settings", "version": 1, "settings": {
  "save_gold": {"type": "int", "value": 900},
  "LevelOpen": {"type": "int", "value": 2},
  "TREASUREID": {"type": "int", "value": 4},
  "SAVE_MUSIC_SWITCH": {"type": "bool", "value": false},
  "LvlPassList": {"type": "string", "value": "1001|1002"},
  "savechapter1_unlock_section": {"type": "string", "value": "1001,10,1,0|1002,20,3,0|1003,0,0,0"}
}})";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// A store in its own data folder holding some progress already.
class ProgressTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::log::setStderrLevel(hx::log::Level::Error);
        hx::Files::instance().setDataDir(data_.path());
        hx::SettingsStore::closeInstance();
        hx::SettingsStore::instance().setInt("save_gold", 70);
        hx::SettingsStore::instance().setString("LvlPassList", "1001");
    }
    void TearDown() override {
        hx::SettingsStore::closeInstance();
        hx::Files::instance().setDataDir("");
    }
    int import(const std::string& text) {
        files_.write("in.json", text);
        return importProgress(files_.file("in.json"), out_, err_);
    }
    // The store as a later run reads it from its file.
    static std::vector<hx::SettingsStore::Entry> storedEntries() {
        hx::SettingsStore::closeInstance();
        return hx::SettingsStore::instance().entries();
    }

    TempDir data_, files_;
    std::ostringstream out_, err_;
};

TEST_F(ProgressTransferTest, AGoodFileReplacesItsKeysAndSaysSo) {
    ASSERT_EQ(import(kGood), 0) << err_.str();
    EXPECT_NE(out_.str().find("imported 6 settings"), std::string::npos) << out_.str();
    auto entries = storedEntries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(hx::SettingsStore::instance().getInt("save_gold", 0), 900);
    EXPECT_EQ(hx::SettingsStore::instance().getString("LvlPassList", ""), "1001|1002");
    EXPECT_FALSE(hx::SettingsStore::instance().getBool("SAVE_MUSIC_SWITCH", true));
}

TEST_F(ProgressTransferTest, ABadFileIsRefusedWholeAndTheStoreIsUnchanged) {
    const std::string good = kGood;
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"damaged", replaced(good, "\"settings\": {", "\"settings\": {{"), "not whole JSON"},
        {"truncated", good.substr(0, good.size() / 2), "not whole JSON"},
        {"empty", "", "not whole JSON"},
        {"another format", replaced(good, "hexpop-settings", "other"), "not a settings file"},
        {"newer version", replaced(good, "\"version\": 1", "\"version\": 2"), "newer than this game reads"},
        {"no version", replaced(good, "\"version\": 1,", ""), "no valid \"version\""},
        {"wrong type", replaced(good, "\"value\": 900", "\"value\": \"900\""), "'save_gold'"},
        {"bool as int", replaced(good, "\"value\": false", "\"value\": 0"), "'SAVE_MUSIC_SWITCH'"},
        {"bool stored as int", replaced(good, "\"type\": \"bool\", \"value\": false", "\"type\": \"int\", \"value\": 0"),
         "'SAVE_MUSIC_SWITCH' must be a bool"},
        {"beyond an int", replaced(good, "\"value\": 900", "\"value\": 4294967296"), "range of an int"},
        {"negative coins", replaced(good, "\"value\": 900", "\"value\": -5"), "at least 0"},
        {"row id 0", replaced(good, "\"value\": 4", "\"value\": 0"), "'TREASUREID' must be at least 1"},
        {"unknown key", replaced(good, "\"LevelOpen\"", "\"LevelShut\""), "'LevelShut'"},
        {"chapter 0", replaced(good, "savechapter1_", "savechapter0_"), "'savechapter0_unlock_section'"},
        {"bad pass list", replaced(good, "1001|1002\"", "1001||x\""), "'LvlPassList'"},
        {"bad record", replaced(good, "1002,20,3,0", "1002,20"), "'savechapter1_unlock_section'"},
        {"negative stars", replaced(good, "1002,20,3,0", "1002,20,-3,0"), "'savechapter1_unlock_section'"},
    };
    const auto before = storedEntries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        out_.str("");
        err_.str("");
        EXPECT_NE(import(c.text), 0);
        EXPECT_NE(err_.str().find("refused, nothing changed"), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find(c.reason), std::string::npos) << err_.str();
        EXPECT_TRUE(out_.str().empty());
        EXPECT_EQ(storedEntries(), before);
    }
}

TEST_F(ProgressTransferTest, ExportWritesWhatImportReadsBack) {
    const std::string file = files_.file("out.json");
    files_.write("out.json", "an older export");
    ASSERT_EQ(exportProgress(file, out_, err_), 0) << err_.str();
    EXPECT_NE(out_.str().find("exported 2 settings"), std::string::npos) << out_.str();
    EXPECT_EQ(files_.names("out.json.tmp"), std::vector<std::string>{});
    const auto exported = storedEntries();
    hx::SettingsStore::instance().setInt("save_gold", 1);
    ASSERT_EQ(importProgress(file, out_, err_), 0) << err_.str();
    EXPECT_EQ(storedEntries(), exported);
}

TEST_F(ProgressTransferTest, AnExportWarnsOfWhatAnImportWouldRefuse) {
    EXPECT_EQ(exportProgress(files_.file("clean.json"), out_, err_), 0);
    EXPECT_EQ(err_.str(), "");
    hx::SettingsStore::instance().setFloat("stray", 0.5f);
    EXPECT_EQ(exportProgress(files_.file("out.json"), out_, err_), 0) << "every stored key is written";
    EXPECT_NE(err_.str().find("warning: an import will refuse"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("'stray'"), std::string::npos) << err_.str();
}

TEST_F(ProgressTransferTest, AnExportThatCannotBeWrittenSaysWhy) {
    EXPECT_NE(exportProgress(files_.file("no/such/folder/out.json"), out_, err_), 0);
    EXPECT_NE(err_.str().find("nothing exported"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("No such file"), std::string::npos) << err_.str();
}

} // namespace

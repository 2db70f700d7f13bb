#include "driver/PlaySession.h"
#include "support/DriverSession.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using nlohmann::json;

struct GameRun {
    int status = -1;
    std::string output;
};

// The game binary with `args`, its standard output and error together.
GameRun runGame(const std::string& args) {
    GameRun run;
    FILE* pipe = ::popen((std::string(HEXPOP_BINARY) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    run.status = ::pclose(pipe);
    return run;
}

// The `settings` answer of a game started on `dataDir`, before it has written anything.
json settingsAt(const std::string& dataDir) {
    DriverSession game(dataDir);
    return game.send(R"({"cmd":"settings"})")["settings"];
}

TEST(ProgressDriver, ExportThenImportIntoAFreshDataFolderGivesTheSameSettings) {
    TempDir from, to, files;
    {
        // Progress as a player leaves it: the map's own writes, then some play's.
        PlaySession game(0, 1, json::object(), from.path());
        game.send({{"cmd", "host"}, {"event", "EnterAdvShowCompelete"}, {"arg", "PrivacyPolicy"}});
        game.step(120);
        game.send({{"cmd", "set"}, {"key", "save_gold"}, {"type", "int"}, {"value", 1234}});
        game.send({{"cmd", "set"}, {"key", "LvlPassList"}, {"type", "string"}, {"value", "1001|1002"}});
        game.send({{"cmd", "set"}, {"key", "savechapter1_unlock_section"}, {"type", "string"}, {"value", "1001,40,2,0|1002,90,3,0|1003,0,0,0"}});
        game.send({{"cmd", "set"}, {"key", "SAVE_MUSIC_SWITCH"}, {"type", "bool"}, {"value", false}});
        game.send({{"cmd", "set"}, {"key", "TREASUREID"}, {"type", "int"}, {"value", 3}});
    }
    const json before = settingsAt(from.path());
    ASSERT_GE(before.size(), 5u);

    const std::string file = files.file("progress.json");
    GameRun exported = runGame("--data-dir " + from.path() + " --export-progress " + file);
    ASSERT_EQ(exported.status, 0) << exported.output;
    EXPECT_NE(exported.output.find("exported " + std::to_string(before.size()) + " settings"), std::string::npos)
        << exported.output;
    EXPECT_TRUE(files.names("progress.json.tmp").empty());

    GameRun imported = runGame("--data-dir " + to.path() + " --import-progress " + file);
    ASSERT_EQ(imported.status, 0) << imported.output;
    EXPECT_NE(imported.output.find("imported " + std::to_string(before.size()) + " settings"), std::string::npos)
        << imported.output;
    EXPECT_EQ(settingsAt(to.path()), before);
}

TEST(ProgressDriver, ARefusedFileExitsWithTheReasonAndLeavesTheStoreAlone) {
    TempDir data, files;
    {
        DriverSession game(data.path());
        game.send(R"({"cmd":"set","key":"save_gold","type":"int","value":42})");
    }
    const json before = settingsAt(data.path());
    files.write("newer.json", R"({"format":"hexpop-settings","version":2,"settings":{"save_gold":{"type":"int","value":9}}})");
    GameRun run = runGame("--data-dir " + data.path() + " --import-progress " + files.file("newer.json"));
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("refused, nothing changed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("version 2"), std::string::npos) << run.output;
    EXPECT_EQ(settingsAt(data.path()), before);
}

} // namespace

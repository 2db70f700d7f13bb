#include "solver/Certificate.h"
#include "solver/LevelFingerprint.h"

#include "play/GameScene.h"
#include "support/DriverSession.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace {
using nlohmann::json;

const std::string kAssets = std::string(HEXPOP_SOURCE_DIR) + "/assets";
const std::string kProofs = std::string(HEXPOP_SOURCE_DIR) + "/tools/levels/certificates";
// Replays at once; each is a game process of its own.
constexpr std::size_t kParallel = 4;

std::vector<int> shippedLevels() {
    std::ifstream in(kAssets + "/csv/section.csv");
    std::vector<int> ids;
    std::string line;
    for (int header = 0; header < 3 && std::getline(in, line); ++header) {
    }
    while (std::getline(in, line))
        if (!line.empty()) ids.push_back(std::atoi(line.c_str()));
    return ids;
}

// Plays the certificate's seed and touches through the game binary; whether the win dialog is
// up at its last frame, and not before its last touch.
std::string replay(const Certificate& c) {
    TempDir data;
    DriverSession game(data.path(), {"--level", std::to_string(c.level)});
    game.send(json{{"cmd", "seed"}, {"value", c.seed}}.dump());
    long long frame = 0;
    auto stepTo = [&](long long target) {
        if (target > frame) frame = game.send(json{{"cmd", "step"}, {"frames", target - frame}}.dump())["frame"].get<long long>();
    };
    auto won = [&] { return !game.send(R"({"cmd":"find","name":"GameWinDialog"})")["nodes"].empty(); };
    for (const StampedTouch& t : c.touches) {
        stepTo(t.frame);
        if (won()) return "won early, at frame " + std::to_string(frame);
        for (const char* phase : {"began", "ended"})
            game.send(json{{"cmd", "touch"}, {"phase", phase}, {"x", t.x}, {"y", t.y}}.dump());
    }
    stepTo(c.endFrame);
    const bool done = won();
    game.send(R"({"cmd":"quit"})");
    return done ? "" : "no win at frame " + std::to_string(frame);
}

// The certificates to replay: one per level, or every one when HEXPOP_REPLAY_ALL is set (after a
// level changed and was proven again).
std::vector<Certificate> toReplay(const LevelProof& proof) {
    if (std::getenv("HEXPOP_REPLAY_ALL")) return proof.wins;
    return {proof.wins.front()};
}

TEST(CertificateReplayTest, EveryShippedLevelIsProvenAsItIsNow) {
    std::vector<Certificate> certificates;
    for (int level : shippedLevels()) {
        std::string error;
        auto proof = LevelProof::load(kProofs, level, error);
        ASSERT_TRUE(proof) << error;
        EXPECT_EQ(proof->fingerprint, levelFingerprint(kAssets, level).value_or("none"))
            << "level " << level << " changed since it was proven: prove it again (tools/levels/README.md)";
        ASSERT_FALSE(proof->wins.empty()) << "level " << level << " has no winning play";
        for (Certificate& c : toReplay(*proof)) certificates.push_back(std::move(c));
    }
    for (std::size_t first = 0; first < certificates.size(); first += kParallel) {
        std::vector<std::future<std::string>> results;
        for (std::size_t i = first; i < std::min(first + kParallel, certificates.size()); ++i)
            results.push_back(std::async(std::launch::async, replay, certificates[i]));
        for (std::size_t i = 0; i < results.size(); ++i) {
            const Certificate& c = certificates[first + i];
            EXPECT_EQ(results[i].get(), "") << "level " << c.level << " seed " << c.seed;
        }
    }
}

TEST(CertificateReplayTest, ReportHasAPassingRowForEveryShippedLevelAsItIsNow) {
    std::ifstream in(kAssets + "/levels/report.json");
    ASSERT_TRUE(in) << "no assets/levels/report.json";
    json report = json::parse(in, nullptr, false);
    ASSERT_FALSE(report.is_discarded());
    std::map<int, json> rows;
    for (const json& row : report["levels"]) rows[row["level"].get<int>()] = row;
    for (int level : shippedLevels()) {
        ASSERT_TRUE(rows.count(level)) << "level " << level << " has no report row";
        EXPECT_EQ(rows[level]["fingerprint"], levelFingerprint(kAssets, level).value_or("none"))
            << "level " << level << " changed since its report row was made";
        EXPECT_TRUE(rows[level]["passes"].get<bool>()) << "level " << level << " does not pass the gate";
    }
}

TEST(CertificateReplayTest, ProofReadsBackAsWritten) {
    TempDir folder;
    LevelProof proof{1234, "00ff", {Certificate{1234, 7, "expert", kGameTypeLevel, {{150, 300.5f, 612.125f}}, 700, true, 3, 0}}};
    ASSERT_TRUE(proof.save(folder.path()));
    std::string error;
    auto back = LevelProof::load(folder.path(), 1234, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->toJson(), proof.toJson());
    EXPECT_FALSE(LevelProof::load(folder.path(), 1235, error));
    EXPECT_NE(error.find("level1235.json"), std::string::npos);
}

TEST(CertificateReplayTest, FingerprintFollowsTheLayoutAndThePlaySettings) {
    TempDir assets;
    const std::string header = "id,chapter,nextid,bubblenum,launchernum,levelxml,scenepos,bgid,mode,shootnum\nint\nnotes\n";
    auto make = [&](const std::string& row, const std::string& layout) {
        assets.write("csv/section.csv", header + row + "\n");
        assets.write("csv/speedmode.csv", "id,startspeed\nint,float\nnotes\n");
        assets.write("levels/a.tmx", layout);
        return levelFingerprint(assets.path(), 1001).value_or("none");
    };
    const std::string base = make("1001,1,1002,20,3,levels/a.tmx,484|150,0,1,0", "<map/>");
    EXPECT_EQ(make("1001,1,-1,20,3,levels/a.tmx,300|900,0,1,0", "<map/>"), base); // the map and the chain
    EXPECT_NE(make("1001,1,1002,19,3,levels/a.tmx,484|150,0,1,0", "<map/>"), base); // the shots
    EXPECT_NE(make("1001,1,1002,20,3,levels/a.tmx,484|150,0,1,0", "<map />"), base); // the layout
    EXPECT_FALSE(levelFingerprint(assets.path(), 1002)); // no row
}

} // namespace

#include "support/DriverSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using nlohmann::json;

constexpr int kSettleFrames = 150; // a shot lands, groups burst, the board slides back
constexpr long kBaselineShots = 500;
constexpr long kShotsPerReport = 10; // a driver's user takes what was recorded (calls) now and then

// HEXPOP_SOAK_SHOTS sets the length (scripts/soak.sh runs 10,000 on the sanitizer build).
long soakShots() {
    const char* text = std::getenv("HEXPOP_SOAK_SHOTS");
    long shots = text ? std::strtol(text, nullptr, 10) : 0;
    return shots > 0 && shots <= 1000000 ? shots : 60;
}

class Player {
public:
    explicit Player(const std::string& dataDir) : game_(dataDir, {"--level", "1001"}) {}

    json send(const json& command) { return game_.send(command.dump()); }
    void step(int frames) { send({{"cmd", "step"}, {"frames", frames}}); }
    void touch(double x, double y) {
        send({{"cmd", "touch"}, {"phase", "began"}, {"x", x}, {"y", y}});
        step(1);
        send({{"cmd", "touch"}, {"phase", "ended"}, {"x", x}, {"y", y}});
    }
    // Taps the first node of that name; false when there is none.
    bool tap(const std::string& name) {
        json nodes = send({{"cmd", "find"}, {"name", name}})["nodes"];
        if (nodes.empty()) return false;
        const json& box = nodes[0]["box"];
        touch(box[0].get<double>() + box[2].get<double>() / 2, box[1].get<double>() + box[3].get<double>() / 2);
        return true;
    }
    // Plays on when a level has ended: declines the continue, replays a lost level, goes on after a win.
    int endedLevels() {
        int ended = 0;
        for (const char* button : {"closebtn", "btn_again", "btn_next"}) {
            if (!tap(button)) continue;
            ++ended;
            step(120);
        }
        return ended;
    }
    int quit() {
        send({{"cmd", "quit"}});
        return game_.wait();
    }

private:
    DriverSession game_;
};

// Seeded shots at random aims in one process, levels played on as they end: the game keeps
// answering, quits cleanly (under the sanitizers: no error, no leak) and its memory stays flat.
TEST(Soak, SeededShotsKeepMemoryFlat) {
    TempDir data;
    Player player(data.path());
    ASSERT_EQ(player.send({{"cmd", "seed"}, {"value", 1}})["ok"], true);
    player.step(240);
    std::mt19937 aim(1);
    std::uniform_real_distribution<double> across(40, 680), up(250, 1050);
    const long shots = soakShots();
    long baseline = 0, levels = 0;
    for (long shot = 1; shot <= shots; ++shot) {
        player.touch(across(aim), up(aim));
        player.step(kSettleFrames);
        levels += player.endedLevels();
        if (shot % kShotsPerReport == 0) player.send({{"cmd", "calls"}});
        if (shot == std::min(kBaselineShots, shots)) baseline = player.send({{"cmd", "stats"}})["rss_kib"];
        if (shot % 1000 == 0) std::printf("soak: %ld shots, RSS %ld KiB\n", shot, player.send({{"cmd", "stats"}})["rss_kib"].get<long>());
    }
    json stats = player.send({{"cmd", "stats"}});
    ASSERT_EQ(stats["ok"], true) << "the game stopped answering";
    const long end = stats["rss_kib"];
    std::printf("soak: %ld shots, %ld dialogs passed; RSS %ld KiB after %ld shots, %ld KiB at the end "
                "(peak %ld KiB); update p99 %.0f us\n",
                shots, levels, baseline, std::min(kBaselineShots, shots), end, stats["peak_rss_kib"].get<long>(),
                stats["update_us"]["p99"].get<double>());
    if (shots >= 4 * kBaselineShots) {
        EXPECT_LE(end - baseline, 2048) << "memory grew with play";
    }
    EXPECT_EQ(player.quit(), 0) << "the game did not end cleanly";
}

} // namespace

#include "driver/PlaySession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Every native callback the host may make; "Gameexit" only asks the host to end the application,
// which the driver's recording host notes and leaves to the test.
const char* const kCallbacks[] = {"RewardedVideoComplete", "EnterAdvShowCompelete", "Gameexit",
                                  "RewardedVideoClose",    "RewardedVideoAdvLoaded", "onBackkeyPressed",
                                  "topReturn",             "mySocreReturn",          "loginCallback"};

// Sends every callback twice in a row (the text one with each tag the game knows and one it does
// not) and checks that the game still answers and that nothing was paid for a video it never asked.
void sendEveryCallbackTwice(PlaySession& game, const std::string& screen) {
    const json coinsBefore = game.stored("save_gold");
    for (const char* callback : kCallbacks) {
        for (const char* arg : {"Scene", "PrivacyPolicy", "finishLoad", "whatever"}) {
            for (int twice = 0; twice < 2; ++twice) {
                json command = {{"cmd", "host"}, {"event", callback}};
                if (std::string(callback) == "EnterAdvShowCompelete") command["arg"] = arg;
                ASSERT_EQ(game.send(command)["ok"], true) << screen << ": " << callback;
            }
            game.step(2);
            if (std::string(callback) != "EnterAdvShowCompelete") break;
        }
    }
    game.step(60);
    EXPECT_EQ(game.send({{"cmd", "tree"}})["ok"], true) << screen;
    EXPECT_EQ(game.stored("save_gold"), coinsBefore) << screen << ": no video was asked for";
    json log = game.calls()["log"];
    for (const json& line : log) EXPECT_NE(line["level"], "error") << screen << ": " << line["text"];
}

TEST(HostCallbacksDriver, EveryCallbackTwiceOnEveryScreenAndDialogLosesNothing) {
    struct Screen {
        const char* name;
        int level;
        std::function<void(PlaySession&)> reach;
    } screens[] = {
        {"loading screen", 0, [](PlaySession&) {}},
        {"level map", 0,
         [](PlaySession& game) {
             game.send({{"cmd", "host"}, {"event", "EnterAdvShowCompelete"}, {"arg", "PrivacyPolicy"}});
             game.step(120);
         }},
        {"play screen", 1002, [](PlaySession&) {}},
        {"continue offer", 1002, [](PlaySession& game) { game.shootUntilOffer(); }},
        {"fail dialog", 1002,
         [](PlaySession& game) {
             game.shootUntilOffer();
             game.tap("closebtn");
             game.step(120);
         }},
        {"win dialog", 1001,
         [](PlaySession& game) {
             for (auto [x, y] : {std::pair{30.0, 1100.0}, {150.0, 1100.0}, {405.0, 1100.0}}) game.shoot(x, y);
             game.step(120);
         }},
        {"shop over play", 1002,
         [](PlaySession& game) {
             game.tap("addimage");
             game.step(30);
         }},
    };
    for (const Screen& screen : screens) {
        PlaySession game(screen.level, 7);
        screen.reach(game);
        game.calls();
        sendEveryCallbackTwice(game, screen.name);
    }
}

} // namespace

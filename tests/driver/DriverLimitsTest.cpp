#include "support/DriverSession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

// Numbers from outside are checked before they are converted; the session goes on after each.
TEST(DriverLimits, NumbersOutOfRangeAreRefused) {
    TempDir data;
    DriverSession game(data.path());
    const char* refused[] = {
        R"({"cmd":"seed","value":-1})",
        R"({"cmd":"seed","value":1e10})",
        R"({"cmd":"seed","value":4294967296})",
        R"({"cmd":"seed","value":4294967296.5})",
        R"({"cmd":"seed","value":7.5})",
        R"({"cmd":"set","key":"big","type":"int","value":99999999999})",
        R"({"cmd":"set","key":"big","type":"int","value":-2147483649})",
        R"({"cmd":"set","key":"big","type":"int","value":18446744073709551615})",
        R"({"cmd":"set","key":"big","type":"float","value":1e300})",
        R"({"cmd":"set","key":"big","type":"float","value":-1e39})",
        R"({"cmd":"step","frames":10000000})",
        R"({"cmd":"step","frames":100001})",
        R"({"cmd":"step","frames":2.5})",
        R"({"cmd":"touch","phase":"began","x":1e300,"y":5})",
        R"({"cmd":"touch","phase":"began","x":5,"y":-1e7})",
    };
    for (const char* line : refused) {
        json answer = game.send(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
    }
    EXPECT_FALSE(game.send(R"({"cmd":"settings"})")["settings"].contains("big"));

    const char* accepted[] = {
        R"({"cmd":"seed","value":0})",
        R"({"cmd":"seed","value":4294967295})",
        R"({"cmd":"set","key":"most","type":"int","value":2147483647})",
        R"({"cmd":"set","key":"least","type":"int","value":-2147483648})",
        R"({"cmd":"set","key":"wide","type":"float","value":3.4e38})",
        R"({"cmd":"step","frames":3.0})",
    };
    for (const char* line : accepted) EXPECT_EQ(game.send(line)["ok"], true) << line;
    json settings = game.send(R"({"cmd":"settings"})")["settings"];
    EXPECT_EQ(settings["most"]["value"], 2147483647);
    EXPECT_EQ(settings["least"]["value"], -2147483648LL);
    EXPECT_NEAR(settings["wide"]["value"].get<double>(), 3.4e38, 1e32);
}

TEST(DriverLimits, OverlongAndDeepLinesAreRefused) {
    TempDir data;
    DriverSession game(data.path());
    json longLine = game.send(R"({"cmd":"find","name":")" + std::string(3 << 20, 'a') + R"("})");
    EXPECT_EQ(longLine["ok"], false);
    EXPECT_NE(longLine["error"].get<std::string>().find("1048576 bytes"), std::string::npos);

    std::string deep = R"({"cmd":"step","extra":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    json deepLine = game.send(deep);
    EXPECT_EQ(deepLine["ok"], false);
    EXPECT_NE(deepLine["error"].get<std::string>().find("32 levels"), std::string::npos);

    std::string nested = R"({"cmd":"step","extra":)" + std::string(30, '[') + std::string(30, ']') + "}";
    EXPECT_EQ(game.send(nested)["ok"], true);
    EXPECT_EQ(game.send(R"({"cmd":"step","frames":2})")["frame"], 3);
}

TEST(DriverLimits, AScreenshotNotFullyWrittenIsAFailure) {
    TempDir data;
    DriverSession game(data.path(), {"--size", "64x64"});
    game.send(R"({"cmd":"step"})");
    json full = game.send(R"({"cmd":"screenshot","path":"/dev/full"})");
    EXPECT_EQ(full["ok"], false);
    EXPECT_NE(full["error"].get<std::string>().find("No space left"), std::string::npos) << full.dump();
    json missing = game.send(json{{"cmd", "screenshot"}, {"path", data.file("none/x.png")}}.dump());
    EXPECT_EQ(missing["ok"], false);
    EXPECT_NE(missing["error"].get<std::string>().find("No such file"), std::string::npos) << missing.dump();
    EXPECT_EQ(game.send(json{{"cmd", "screenshot"}, {"path", data.file("x.png")}}.dump())["ok"], true);
}

} // namespace

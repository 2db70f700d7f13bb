#include "engine/platform/Analytics.h"

#include "engine/platform/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using nlohmann::json;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { hx::Files::instance().setDataDir(data_.path()); }
    void TearDown() override {
        hx::analytics::setListener(nullptr);
        hx::Files::instance().setDataDir("");
    }

    std::vector<json> lines() const {
        std::vector<json> out;
        std::ifstream in(data_.file("analytics.jsonl"));
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }

    TempDir data_;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLine) {
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    hx::analytics::levelStart("level1001");
    hx::analytics::levelFinish("level1001");
    hx::analytics::levelFail("level1002");
    hx::analytics::event("videofinish");
    auto written = lines();
    ASSERT_EQ(written.size(), 4u);
    const char* events[] = {"level_start", "level_finish", "level_fail", "custom"};
    const char* names[] = {"level1001", "level1001", "level1002", "videofinish"};
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i]["event"], events[i]);
        EXPECT_EQ(written[i]["name"], names[i]);
        ASSERT_TRUE(written[i]["time"].is_number());
        EXPECT_NEAR(written[i]["time"].get<double>(), static_cast<double>(now), 5);
    }
}

TEST_F(AnalyticsTest, TextIsEscaped) {
    const std::string awkward = "a\"b\\c\nd\te\x01 \xe6\xb0\xb4";
    hx::analytics::event(awkward);
    auto written = lines();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0]["name"], awkward);
}

TEST_F(AnalyticsTest, AFailedWriteIsLoggedOnceAndEventsStillReachTheListener) {
    std::filesystem::create_directory(data_.file("analytics.jsonl")); // a folder in the file's place
    int heard = 0;
    hx::analytics::setListener([&](const std::string&, const std::string&) { ++heard; });
    LogCapture log("Analytics");
    hx::analytics::levelStart("level1001");
    hx::analytics::levelFail("level1001");
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(log.errors(), 1);

    std::filesystem::remove(data_.file("analytics.jsonl"));
    hx::analytics::levelStart("level1002");
    EXPECT_EQ(lines().size(), 1u);
}

} // namespace

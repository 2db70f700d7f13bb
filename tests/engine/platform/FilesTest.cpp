#include "engine/platform/Files.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(Files, ReadsRegularFilesOnly) {
    TempDir root;
    std::filesystem::create_directories(root.path() + "/csv");
    std::ofstream(root.path() + "/csv/a.csv") << "abc";
    hx::Files& files = hx::Files::instance();
    std::string previous = files.resourceRoot();
    files.setResourceRoot(root.path());
    auto data = files.read("csv/a.csv");
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), "abc");
    EXPECT_FALSE(files.read("csv"));        // a folder
    EXPECT_FALSE(files.read("csv/none"));   // missing
    EXPECT_FALSE(files.read(""));
    EXPECT_TRUE(files.isInsideResourceRoot("csv/a.csv"));
    EXPECT_FALSE(files.isInsideResourceRoot("../outside.tsx"));
    files.setResourceRoot(previous);
}

} // namespace

#include "engine/platform/Files.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The resource root set to `root` for the life of the object.
class RootedAt {
public:
    explicit RootedAt(const std::string& root) : previous_(hx::Files::instance().resourceRoot()) {
        hx::Files::instance().setResourceRoot(root);
    }
    ~RootedAt() { hx::Files::instance().setResourceRoot(previous_); }

private:
    std::string previous_;
};

TEST(Files, ReadsRegularFilesOnly) {
    TempDir root;
    root.write("csv/a.csv", "abc");
    RootedAt rooted(root.path());
    hx::Files& files = hx::Files::instance();
    auto data = files.read("csv/a.csv");
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), "abc");
    EXPECT_FALSE(files.read("csv"));      // a folder
    EXPECT_FALSE(files.read("csv/none")); // missing
    EXPECT_FALSE(files.read(""));
}

// Assets reached through links: the root itself a link, or a folder of it linked from elsewhere.
TEST(Files, InsideTheRootThroughLinks) {
    TempDir place;
    place.write("real/csv/a.csv", "abc");
    place.write("shared/anim/fx.json", "{}");
    place.write("outside.tsx", "<x/>");
    fs::create_directory_symlink(place.file("real"), place.file("assets"));
    fs::create_directory_symlink("../shared/anim", place.file("real/anim"));
    struct Case {
        std::string root, path;
        bool inside;
    };
    const Case cases[] = {
        {place.file("assets"), "csv/a.csv", true},
        {place.file("assets"), "anim/fx.json", true},
        {place.file("real"), "anim/fx.json", true},
        {place.file("assets"), "anim/../csv/a.csv", false}, // climbs out of the linked folder
        {place.file("assets"), place.file("real/csv/a.csv"), true},
        {place.file("real"), place.file("assets/csv/a.csv"), true},
        {place.file("assets"), "csv/../csv/a.csv", true},
        {place.file("assets"), "../outside.tsx", false},
        {place.file("assets"), "csv/../../outside.tsx", false},
        {place.file("assets"), "anim/../../outside.tsx", false},
        {place.file("assets"), place.file("outside.tsx"), false},
        {place.file("assets"), "", false},
    };
    for (const Case& c : cases) {
        RootedAt rooted(c.root);
        EXPECT_EQ(hx::Files::instance().isInsideResourceRoot(c.path), c.inside) << c.root << " + " << c.path;
    }
}

} // namespace

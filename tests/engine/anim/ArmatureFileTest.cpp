/*
 * Checks how animation files are registered: repeated, missing, broken or reached through a link.
 * The fixture has already registered "anim/hop.csb" and its sprite sheet, so tests either build on
 * that or write their own small files into a temporary folder. fileWith() and movementWith() wrap
 * a fragment of JSON in an otherwise complete file, so that a case shows only its own fault.
 * Results are read from the return value, the captured log and the manager's and sprite cache's
 * contents.
 */
#include "engine/anim/ArmatureFixture.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>

namespace {

class ArmatureFileTest : public ArmatureFixture {
protected:
    static hx::ArmatureDataManager& manager() { return hx::ArmatureDataManager::instance(); }
};

// An animation file with the fixture's sheet and one armature "bad" of these bones and movements.
std::string fileWith(const std::string& bones, const std::string& movements = "[]") {
    // Both arguments are pasted in as they are, so each must be a whole JSON list, brackets
    // included. The sheet path is relative to the resource root and supplies the frame
    // hop_body.png.
    return R"({"sheets": ["anim/hop.json"], "armatures": [{"name": "bad", "bones": )" + bones +
           R"(, "movements": )" + movements + "}]}";
}

// A movement "m" of 10 frames with these keyframe tracks for the bone "b".
std::string movementWith(const std::string& track) {
    // The track argument is the JSON object of the bone's properties, each with its list of
    // keyframes. With a duration of 10, a key at frame 11 lies outside the movement.
    return fileWith(R"([{"name": "b", "image": "hop_body.png"}])",
                    R"([{"name": "m", "duration": 10, "tracks": {"b": )" + track + "}}]");
}

TEST_F(ArmatureFileTest, RegisteringAFileAgainReadsNothing) {
    auto before = manager().getArmatureData("hop");
    ASSERT_NE(before, nullptr);
    // The removed frame serves as a marker. Reading the file again would load its sheet and bring
    // the frame back, so its absence at the end shows that nothing was read.
    hx::SpriteFrameCache::instance().removeFrame("hop_body.png");
    LogCapture log;
    EXPECT_TRUE(manager().addArmatureFile("anim/hop.csb"));
    EXPECT_TRUE(log.lines.empty());
    // The same object is expected, not an equal copy, so holders of the data and later callers
    // share one.
    EXPECT_EQ(manager().getArmatureData("hop"), before);
    EXPECT_FALSE(hx::SpriteFrameCache::instance().hasFrame("hop_body.png"));
}

TEST_F(ArmatureFileTest, AnUnknownArmatureGivesNullAndALogLine) {
    LogCapture log;
    EXPECT_EQ(hx::Armature::create("hopp"), nullptr);
    EXPECT_EQ(log.countContaining("armature hopp"), 1);
}

TEST_F(ArmatureFileTest, AnArmatureKeepsItsDataWhenTheRegisterIsCleared) {
    hx::Armature* hop = addHop();
    // From here the register no longer knows "hop", so a new armature cannot be made, but the one
    // already in the scene must still find its movement and bones.
    manager().clear();
    LogCapture log;
    EXPECT_EQ(hx::Armature::create("hop"), nullptr);
    hop->getAnimation().play("jump");
    // The 30 frames are the whole of "jump", which takes the body from x 0 to 60.
    advance(30);
    EXPECT_NEAR(hop->getBone("body")->getPositionX(), 60, 1e-3);
}

TEST_F(ArmatureFileTest, BrokenFilesAreLoggedAndNoneOfTheirArmaturesIsKept) {
    const std::string body = R"({"name": "body", "image": "hop_body.png"})";
    // Each row gives the fault, which also names the file, the text to write, and a fragment that
    // the log line must contain. Rows vary one thing against a file that would otherwise load.
    // Keyframes are numbered from 0, and their frames must strictly rise: with two keys at frame
    // 5, it is keyframe 1 that is refused.
    const struct {
        const char* fault;
        std::string text;
        const char* logged;
    } cases[] = {
        {"malformed JSON", R"({"sheets": [)", "malformed JSON"},
        {"not an object", "[]", "must be an object"},
        {"sheet missing", R"({"sheets": ["anim/none.json"], "armatures": []})", "its sprite sheet anim/none.json cannot be loaded"},
        {"sheet outside the resources", R"({"sheets": ["/etc/passwd"], "armatures": []})",
         "its sprite sheet /etc/passwd lies outside the resource root"},
        {"sheets not a list", R"({"sheets": "anim/hop.json", "armatures": []})", "\"sheets\" must be a list"},
        {"no armature list", R"({"sheets": []})", "needs \"armatures\""},
        {"armature twice",
         R"({"sheets": [], "armatures": [{"name": "bad", "bones": [{"name": "a"}], "movements": []},
                                         {"name": "bad", "bones": [{"name": "a"}], "movements": []}]})",
         "armature bad is defined twice"},
        {"no bones", fileWith("[]"), "armature bad: has no bones"},
        {"bone without a name", fileWith(R"([{"image": "hop_body.png"}])"), "a bone: needs \"name\""},
        {"bone name not text", fileWith(R"([{"name": 7}])"), "\"name\" must be a non-empty text"},
        {"bone twice", fileWith("[" + body + ", " + body + "]"), "bone body: is defined twice"},
        {"parent listed later", fileWith(R"([{"name": "eye", "parent": "body"}, )" + body + "]"),
         "bone eye: its parent body is not a bone listed before it"},
        {"unknown bone image", fileWith(R"([{"name": "nose", "image": "hop_nose.png"}])"),
         "bone nose: the frame hop_nose.png is in no loaded sprite sheet"},
        {"fractional z", fileWith(R"([{"name": "a", "z": 1.5}])"), "bone a: \"z\" must be a whole number"},
        {"opacity too high", fileWith(R"([{"name": "a", "opacity": 256}])"), "bone a: the opacity must lie in 0..255"},
        {"number far too large", fileWith(R"([{"name": "a", "x": 1e300}])"), "bone a: \"x\" must be a number"},
        {"duration 0", fileWith("[" + body + "]", R"([{"name": "m", "duration": 0}])"),
         "movement m: \"duration\" must be"},
        {"frame rate as text", fileWith("[" + body + "]", R"([{"name": "m", "duration": 5, "frameRate": "60"}])"),
         "movement m: \"frameRate\" must be a number"},
        {"loop as text", fileWith("[" + body + "]", R"([{"name": "m", "duration": 5, "loop": "yes"}])"),
         "movement m: \"loop\" must be true or false"},
        {"movement twice",
         fileWith("[" + body + "]", R"([{"name": "m", "duration": 5}, {"name": "m", "duration": 5}])"),
         "movement m: is defined twice"},
        {"track of an unknown bone",
         fileWith("[" + body + "]", R"([{"name": "m", "duration": 5, "tracks": {"tail": {}}}])"),
         "movement m: has keyframes for tail"},
        {"misspelt property", movementWith(R"({"positon": []})"), "bone b: has no property positon"},
        {"keyframes out of order",
         movementWith(R"({"rotation": [{"frame": 5, "value": 0}, {"frame": 5, "value": 90}]})"),
         "movement m, bone b, rotation keyframe 1: must come after the keyframe before it"},
        {"keyframe after the end", movementWith(R"({"opacity": [{"frame": 11, "value": 0}]})"),
         "opacity keyframe 0: \"frame\" lies outside the movement"},
        {"keyframe value as text", movementWith(R"({"rotation": [{"frame": 0, "value": "90"}]})"),
         "rotation keyframe 0: \"value\" must be a number"},
        {"scale without y", movementWith(R"({"scale": [{"frame": 0, "x": 2}]})"), "scale keyframe 0: needs \"y\""},
        {"unknown keyframe image", movementWith(R"({"image": [{"frame": 0, "value": "hop_nose.png"}]})"),
         "image keyframe 0: the frame hop_nose.png is in no loaded sprite sheet"},
        {"keyframes not a list", movementWith(R"({"position": {"frame": 0}})"), "position: must be a list"},
    };
    TempDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Every case gets its own path, so no case can be affected by what the manager did with an
        // earlier one, and the log can be searched for this path alone.
        const std::string path = folder.file(std::string(c.fault) + ".csb");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the manager reads the file.
        std::ofstream(path) << c.text;
        LogCapture log;
        EXPECT_FALSE(manager().addArmatureFile(path));
        // One line per broken file is expected, even when its fault lies deep in a keyframe. This
        // has to be an ASSERT, because the message of the next check reads log.lines.back(), which
        // needs at least one line.
        ASSERT_EQ(log.countContaining(path + ": "), 1);
        EXPECT_EQ(log.countContaining(c.logged), 1) << log.lines.back().str();
        // A file is taken whole or not at all. In the "armature twice" row the first "bad" is
        // sound by itself, and it must still not be kept.
        EXPECT_EQ(manager().getArmatureData("bad"), nullptr);
    }
}

TEST_F(ArmatureFileTest, AMissingFileIsLoggedAndCanBeRegisteredOnceItExists) {
    TempDir folder;
    const std::string path = folder.file("late.csb");
    LogCapture log;
    // The failure must not be remembered against the path: the same path is registered again
    // below, once the file has been written.
    EXPECT_FALSE(manager().addArmatureFile(path));
    EXPECT_EQ(log.countContaining("cannot read the animation file " + path), 1);

    std::ofstream(path) << fileWith(R"([{"name": "body", "image": "hop_body.png"}])");
    EXPECT_TRUE(manager().addArmatureFile(path));
    // The name "bad" comes from fileWith(); here the file around it is complete, so the armature
    // can be made.
    EXPECT_NE(hx::Armature::create("bad"), nullptr);
}

// An assets folder whose animations are a link to a folder elsewhere keeps its sprite sheets.
TEST_F(ArmatureFileTest, AnimationsInALinkedFolderLoadTheirSheets) {
    TempDir root;
    // Only the folder anim is a link, and its target lies outside the temporary root. A check that
    // compared the link's resolved target with the root would refuse the sheet, although its path
    // "anim/hop.json" stays inside.
    std::filesystem::create_directory_symlink(std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures/anim",
                                              root.file("anim"));
    hx::Files::instance().setResourceRoot(root.path());
    // SetUp has already registered this file. Without forgetting it, the call below would return
    // true without reading anything, and the sheet would still be in the cache from before.
    forgetLoadedContent();
    LogCapture log;
    EXPECT_TRUE(manager().addArmatureFile("anim/hop.csb"));
    EXPECT_EQ(log.countContaining("outside the resource root"), 0);
    // A true result alone would not show that the sheet came through the link; the frame in the
    // freshly cleared cache does. TearDown puts the former resource root back.
    EXPECT_TRUE(hx::SpriteFrameCache::instance().hasFrame("hop_body.png"));
}

} // namespace

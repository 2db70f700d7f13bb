/*
 * Loads layout files into widget trees and checks the result at three levels: the properties of
 * each built node, the values the nodes report for inspection, and the reaction of a loaded button
 * to a touch. The good cases share one screen file, whose tree is searched by name. The failing
 * cases rely on a captured log, because a refused layout returns null and leaves its reason in a
 * single error line.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlasWidget.h"

#include "UiFixture.h"
#include "support/LogCapture.h"

#include <string>
#include <vector>

namespace {

using hx::TouchPhase;

class LayoutLoaderTest : public UiFixture {};

TEST_F(LayoutLoaderTest, BuildsTheTreeTheFileDescribes) {
    hx::Widget* root = hx::LayoutLoader::load("screen.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->typeName(), "Widget");
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), (hx::Size{720, 1280}));

    auto* bg = root->getChildByName<hx::Panel>("bg");
    ASSERT_NE(bg, nullptr);
    // Half of the root's 720 × 1280, so with a centred anchor the panel sits in the middle and its
    // 960 × 1480 reach past the root on all sides.
    EXPECT_EQ(bg->getPosition(), (hx::Vec2{360, 640}));
    EXPECT_EQ(bg->getAnchorPoint(), (hx::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(bg->getContentSize(), (hx::Size{960, 1480}));
    EXPECT_TRUE(bg->isCascadeOpacityEnabled());
    EXPECT_EQ(bg->getBackgroundType(), hx::Panel::Background::Solid);
    EXPECT_EQ(bg->getBackgroundColor(), (hx::Color3{10, 20, 30}));
    EXPECT_EQ(bg->getBackgroundOpacity(), 128);
    EXPECT_FALSE(bg->isTouchEnabled());

    std::vector<std::string> order;
    for (hx::Node* child : bg->getChildren()) order.push_back(child->getName());
    // The bar has z 1 while the others keep their file order, so it comes last. The empty name is
    // the unnamed holder, which is fetched by its position below.
    EXPECT_EQ(order, (std::vector<std::string>{"loadbarbg", "btn_next", "goodtext", "", "btn_skip", "progressbar"}))
        << "file order, the bar raised by its z";

    auto* barBack = bg->getChildByName<hx::ImageView>("loadbarbg");
    ASSERT_NE(barBack, nullptr);
    EXPECT_EQ(barBack->getContentSize(), (hx::Size{200, 20})) << "stretched from 100 × 10";
    EXPECT_EQ(barBack->getColor(), (hx::Color3{90, 90, 90}));

    auto* bar = bg->getChildByName<hx::LoadingBar>("progressbar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getLocalZOrder(), 1);
    EXPECT_EQ(bar->getContentSize(), (hx::Size{100, 10}));

    auto* next = bg->getChildByName<hx::Button>("btn_next");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getTag(), 7);
    EXPECT_EQ(next->getScaleX(), 1.5f);
    EXPECT_EQ(next->getScaleY(), 1.5f);
    EXPECT_TRUE(next->isTouchEnabled()) << "buttons take touches unless the file says otherwise";
    EXPECT_EQ(next->getTitleText(), "Next");
    EXPECT_EQ(next->getTitleFontSize(), 18);
    EXPECT_EQ(next->getTitleColor(), (hx::Color3{255, 255, 0}));

    auto* praise = bg->getChildByName<hx::ImageView>("goodtext");
    ASSERT_NE(praise, nullptr);
    EXPECT_FALSE(praise->isVisible());
    EXPECT_EQ(praise->getGlobalZOrder(), 300);
    EXPECT_EQ(praise->getRotation(), 15);
    // The picture comes from a sprite frame here and not from an image file of its own.
    EXPECT_TRUE(praise->getImage().isFrame());
    EXPECT_EQ(praise->getContentSize(), (hx::Size{16, 16}));

    auto* skip = bg->getChildByName<hx::Button>("btn_skip");
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->isTouchEnabled());
    EXPECT_FALSE(skip->isBright());

    // Without a name the holder can only be reached by index 3, the place asserted in the order
    // above. The cast gives null if another kind of node stands there.
    auto* holder = dynamic_cast<hx::Widget*>(bg->getChildren()[3]);
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->isTouchEnabled());
    EXPECT_FALSE(holder->isSwallowTouches());
    auto* coins = holder->getChildByName<hx::TextAtlasWidget>("coinnum");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getString(), "500");
    // Three digits share a width of 24, so each takes 8.
    EXPECT_EQ(coins->getContentSize(), (hx::Size{24, 12}));
    EXPECT_EQ(coins->getAnchorPoint(), (hx::Vec2{0, 0.5f}));
    auto* name = holder->getChildByName<hx::Text>("name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Gift");
    EXPECT_EQ(name->getFontSize(), 30);
    EXPECT_EQ(name->getColor(), (hx::Color3{0, 0, 0}));
    EXPECT_EQ(name->getOpacity(), 200);
    // The exact width depends on the font's metrics, so the test asks only that the text was
    // measured.
    EXPECT_GT(name->getContentSize().width, 0) << "sized by its text";
}

TEST_F(LayoutLoaderTest, TheDriverTreeTellsWhatEachWidgetShows) {
    hx::Widget* root = hx::LayoutLoader::load("screen.csb");
    ASSERT_NE(root, nullptr);
    using V = hx::Inspection::Value;
    hx::Node* bar = hx::findByName(root, "progressbar");
    EXPECT_EQ(described(bar, "type"), V(std::string("LoadingBar")));
    // Values of a variant are equal only if they hold the same type, so the percent is compared as
    // the double 40.0 and names are wrapped in std::string.
    EXPECT_EQ(described(bar, "percent"), V(40.0));
    EXPECT_EQ(described(bar, "image"), V(std::string("bar.png")));
    EXPECT_EQ(described(bar, "touch"), V(false));
    hx::Node* skip = hx::findByName(root, "btn_skip");
    EXPECT_EQ(described(skip, "bright"), V(false));
    EXPECT_EQ(described(skip, "image"), V(std::string("nice.png")));
    EXPECT_EQ(described(hx::findByName(root, "btn_next"), "text"), V(std::string("Next")));
    EXPECT_EQ(described(hx::findByName(root, "coinnum"), "text"), V(std::string("500")));
    EXPECT_EQ(described(hx::findByName(root, "name"), "text"), V(std::string("Gift")));
}

TEST_F(LayoutLoaderTest, ALoadedButtonAnswersATapOnceOnScreen) {
    hx::Scene* scene = hx::Scene::create();
    run(scene);
    hx::Widget* root = hx::LayoutLoader::load("screen.csb");
    ASSERT_NE(root, nullptr);
    // The tree has to hang in the running scene before a queued touch can reach the button.
    scene->addChild(root);
    auto* next = hx::findByName<hx::Button>(root, "btn_next");
    std::vector<hx::TouchEventType> events;
    next->addTouchEventListener([&](hx::Widget*, hx::TouchEventType type) { events.push_back(type); });
    // The button's own anchor in world coordinates. At 60 wide on screen the button reaches 30 to
    // each side of its centre, so the lift 25 to the right still counts as inside.
    hx::Vec2 centre = next->convertToWorldSpaceAR({});
    touch(TouchPhase::Began, centre);
    touch(TouchPhase::Ended, centre + hx::Vec2{25, 0}); // 40 wide at scale 1.5: still on it
    EXPECT_EQ(events, (std::vector<hx::TouchEventType>{hx::TouchEventType::Began, hx::TouchEventType::Ended}));
}

TEST_F(LayoutLoaderTest, FindByNameSearchesTheWholeSubtreeShallowestFirst) {
    hx::Widget* root = hx::Widget::create();
    root->setName("num");
    hx::Widget* deep = hx::Widget::create();
    hx::Widget* deepNum = hx::Widget::create();
    deepNum->setName("num");
    deep->addChild(deepNum);
    root->addChild(deep);
    hx::Widget* shallowNum = hx::Widget::create();
    shallowNum->setName("num");
    // Added after the branch that holds the deeper match. A depth-first search would return
    // deepNum, a search level by level returns this one.
    root->addChild(shallowNum);
    EXPECT_EQ(hx::findByName(root, "num"), shallowNum) << "not the root itself, and the nearer one first";
    EXPECT_EQ(hx::findByName(deep, "num"), deepNum);
    EXPECT_EQ(hx::findByName(root, "none"), nullptr);
    EXPECT_EQ(hx::findByName<hx::Button>(root, "num"), nullptr) << "found, but not a button";
}

TEST_F(LayoutLoaderTest, ABadFileGivesNullAndOneLineNamingTheFileAndTheNode) {
    // Each fragment in mentions has to occur in the single error line, next to the file name.
    struct Case {
        const char* file;
        std::vector<std::string> mentions;
    };
    // A node is named by its path from the root, with names joined by slashes. A node without a
    // name appears as # and a number, as in root/bg/#1.
    const Case cases[] = {
        {"no-such.csb", {"cannot be found"}},
        {"bad-json.csb", {"not valid JSON", "line 1"}},
        {"bad-version.csb", {"version 2"}},
        {"bad-type.csb", {"node root/bg/#1", "unknown type \"Slider\""}},
        {"bad-no-type.csb", {"node root/bg", "\"type\" is missing"}},
        {"bad-image.csb", {"node root/btn_menu", "GameUI/missing.png"}},
        {"bad-frame.csb", {"node root/title", "no sprite frame \"continue_9.png\""}},
        {"bad-strip.csb", {"node root/num", "nodigits.png"}},
        {"bad-outside.csb", {"node root/stolen", "outside the resource root"}},
        {"bad-image-ref.csb", {"node root/both", "exactly one of file or frame"}},
        {"bad-opacity-type.csb", {"node root/bg", "\"opacity\" must be a whole number, not string"}},
        {"bad-percent-range.csb", {"node root/progressbar", "\"percent\" must lie from 0 to 100"}},
        {"bad-color.csb", {"node root/bg", "\"background.color\""}},
        {"bad-unknown-field.csb", {"node root/mode", "unknown field \"imgae\""}},
        {"bad-children.csb", {"node root", "\"children\" must be an array, not object"}},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one error belongs to this file alone.
        LogCapture log;
        EXPECT_EQ(hx::LayoutLoader::load(c.file), nullptr) << c.file;
        const std::vector<std::string> errors = log.texts(hx::log::Level::Error);
        // Fatal on a mismatch, because errors[0] is read next and must exist.
        ASSERT_EQ(errors.size(), 1u) << c.file;
        const std::string& line = errors[0];
        EXPECT_NE(line.find(c.file), std::string::npos) << line;
        for (const std::string& part : c.mentions) EXPECT_NE(line.find(part), std::string::npos) << line;
    }
}

TEST_F(LayoutLoaderTest, AbsurdlyDeepOrLargeTreesAreRefusedBeforeTheyAreBuilt) {
    std::string deep = R"({"type": "Widget"})";
    // Each pass wraps the tree so far as the only child of a new widget, so 40 passes around the
    // first one give 41 levels.
    for (int i = 0; i < 40; ++i) deep = R"({"type": "Widget", "children": [)" + deep + "]}";
    std::string wide = R"({"type": "Widget", "children": [)";
    // The comma goes before each child but the first, to keep the JSON valid. With the parent this
    // makes 6001 nodes, all within two levels, so only the node limit can refuse it.
    for (int i = 0; i < 6000; ++i) wide += std::string(i ? "," : "") + R"({"type": "Widget"})";
    wide += "]}";
    const std::pair<std::string, std::string> cases[] = {{deep, "deeper than"}, {wide, "more than 5000 nodes"}};
    for (const auto& [root, mention] : cases) {
        LogCapture log;
        // The wrapper adds a valid version and root, which leaves the size of the tree as the sole
        // reason to fail. The second argument stands in for the file name.
        EXPECT_EQ(hx::LayoutLoader::loadFromText(R"({"version": 1, "root": )" + root + "}", "big.csb"), nullptr);
        const std::vector<std::string> errors = log.texts(hx::log::Level::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(mention), std::string::npos) << errors[0];
    }
}

} // namespace

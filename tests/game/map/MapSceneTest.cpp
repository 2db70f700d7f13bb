#include "game/map/MapSceneSupport.h"

#include "data/swCsvMgr.h"
#include "dialogs/ShopDialog.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/ui/TextAtlasWidget.h"
#include "host/AdvUtil.h"
#include "engine/ui/ImageView.h"
#include "map/LevelButtonFace.h"
#include "map/Mapbg.h"
#include "support/ShippedLevels.h"
#include "play/GameScene.h"

#include <string>

namespace {

using maptest::MapFixture;

class MapSceneTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        takeCalls("isInterstitialAdvLoaded");
    }
    static hx::Vec2 worldCentre(hx::Node* node) {
        const hx::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    static std::string face(int level) {
        auto* image = dynamic_cast<hx::ImageView*>(button(level));
        return image ? image->getImage().name() : "";
    }
    // A touch that begins on the level's button and ends `dx`, `dy` from where it began.
    static void pressButton(int level, float dx = 0, float dy = 0) {
        const hx::Vec2 at = worldCentre(button(level));
        touch(hx::TouchPhase::Began, at);
        step();
        if (dx != 0 || dy != 0) {
            touch(hx::TouchPhase::Moved, {at.x + dx, at.y + dy});
            step();
        }
        touch(hx::TouchPhase::Ended, {at.x + dx, at.y + dy});
        step();
    }
};

TEST_F(MapSceneTest, AFreshInstallOpensAtTheBottomWithTheFirstLevelMarked) {
    LevelListScene* scene = openMap();
    ASSERT_NE(scene, nullptr);
    EXPECT_LE(scene->getTableView()->getContentOffset().y, 0);
    EXPECT_GT(scene->getTableView()->getContentOffset().y, -100) << "at the bottom of the map, moved so no button is covered";
    ASSERT_NE(button(1001), nullptr);
    hx::Node* marker = button(1001)->getChildByName("logo");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(button(1002)->getChildByName("logo"), nullptr);
    EXPECT_EQ(face(1001), "2baoshi.png");
    EXPECT_EQ(face(1002), "1baoshi.png");
}

TEST_F(MapSceneTest, OpensWithTheHighestPassedLevelFourHundredUnitsAboveTheBottom) {
    StoredSettings::setLevelOpen(2); // so that no region is waiting to open
    passLevelsUpTo(1014);
    openMap();
    hx::Node* highest = button(1014);
    ASSERT_NE(highest, nullptr);
    // 400 map units, drawn at the map's scale of 1.2, from the bottom of the window.
    EXPECT_NEAR(worldCentre(highest).y, 480, 0.5);
    ASSERT_NE(button(1015), nullptr);
    EXPECT_NE(button(1015)->getChildByName("logo"), nullptr) << "the marker is on the level to play next";
}

// Where that place would put a button under the sound switch, the coin counter, the chest or the
// gift button, the map opens a little higher or lower, the highest passed level still in view.
TEST_F(MapSceneTest, OpensWithNoLevelButtonUnderAFixedControl) {
    struct Case {
        int passed, region;
    } cases[] = {{0, 1}, {1010, 2}, {1012, 2}};
    for (const Case& c : cases) {
        UserLevelData::resetInstance();
        passLevelsUpTo(c.passed);
        StoredSettings::setLevelOpen(c.region);
        openMap();
        if (c.passed > 0) {
            ASSERT_NE(button(c.passed), nullptr) << c.passed;
            EXPECT_GT(worldCentre(button(c.passed)).y, 100) << c.passed;
        }
        for (int level = 1001; level <= 1000 + 8 * c.region; ++level) {
            hx::Node* shown = button(level);
            if (!shown) continue;
            const hx::Vec2 centre = worldCentre(shown);
            // The round face: the square's corners are clear.
            const float half = shown->getContentSize().width * 1.2f * 0.4f;
            for (const char* control : {"soundbtn", "coinbg", "treasure", "stars", "giftbtn"}) {
                const hx::Rect box = node(control)->getBoundingBox();
                const bool under = centre.x + half > box.minX() && centre.x - half < box.maxX() && centre.y + half > box.minY() &&
                                   centre.y - half < box.maxY();
                EXPECT_FALSE(under) << "passed " << c.passed << ": level " << level << " under " << control;
            }
        }
    }
}

TEST_F(MapSceneTest, ButtonsShowTheProgressAndTheModeOfTheirLevel) {
    UserLevelData& progress = *UserLevelData::getInstance();
    for (int level : {1002, 1003, 1004, 1007}) progress.setLevelUnlock(level, 0, 0, 0);
    progress.setLvlPass(1002, true);
    openMap();
    struct Case {
        int level;
        const char* face;
        bool swallows;
    } cases[] = {{1001, "2baoshi.png", false}, {1002, "3baoshi.png", false}, {1004, "4baoshi_1.png", false},
                 {1007, "5baoshi_1.png", false}, {1005, "1baoshi.png", true}};
    for (const Case& c : cases) {
        auto* widget = dynamic_cast<hx::Widget*>(button(c.level));
        ASSERT_NE(widget, nullptr) << c.level;
        EXPECT_EQ(face(c.level), c.face) << c.level;
        EXPECT_EQ(widget->isSwallowTouches(), c.swallows) << c.level;
    }
    EXPECT_NE(button(1007)->getChildByName("logo"), nullptr) << "the highest open level of chapter 1";
    EXPECT_EQ(button(1001)->getChildByName("logo"), nullptr);
}

TEST_F(MapSceneTest, ACellWithoutAMapbgRowShowsNoButtons) {
    openMap();
    const LevelButtonSetup setup{node<hx::Widget>("Level"), {}, 0};
    hx::RefPtr<Mapbg> cell = Mapbg::create();
    EXPECT_EQ(cell->showCell(2, setup, false), nullptr);
    EXPECT_EQ(cell->getChildByName("level8")->getTag(), 1016);
    for (int number : {topMapCell(), topMapCell() + 40}) { // a row that names no levels; no row at all
        cell->showCell(number, setup, false);
        for (hx::Node* child : cell->getChildren())
            EXPECT_FALSE(child->isVisible() && child->getName().starts_with("level")) << number << " " << child->getName();
    }
}

TEST(LevelButtonFace, ByProgressAndMode) {
    struct Case {
        bool unlocked, passed;
        int mode;
        const char* face;
    } cases[] = {{false, false, 1, "1baoshi.png"}, {false, true, 3, "1baoshi.png"}, {true, false, 1, "2baoshi.png"},
                 {true, true, 1, "3baoshi.png"},   {true, false, 2, "4baoshi_1.png"}, {true, true, 2, "4baoshi.png"},
                 {true, false, 3, "5baoshi_1.png"}, {true, true, 3, "5baoshi.png"},  {true, false, 7, nullptr}};
    for (const Case& c : cases) {
        const char* face = levelFaceFrame(c.unlocked, c.passed, c.mode);
        EXPECT_STREQ(face, c.face) << c.unlocked << c.passed << c.mode;
    }
}

TEST_F(MapSceneTest, ATapOnAnOpenLevelStartsItInItsMode) {
    struct Case {
        int level;
        int mode;
    } cases[] = {{1001, kGameTypeLevel}, {1004, kGameTypePuzzle}, {1007, kGameTypeSpeed}};
    for (const Case& c : cases) {
        UserLevelData::getInstance()->setLevelUnlock(c.level, 0, 0, 0);
        openMap();
        pressButton(c.level);
        settle();
        ASSERT_NE(play(), nullptr) << c.level;
        EXPECT_EQ(play()->getLevel(), c.level);
        EXPECT_EQ(play()->getGameType(), c.mode);
    }
}

TEST_F(MapSceneTest, AFingerThatMovedMoreThanEightUnitsChoosesNothing) {
    struct Case {
        float moved;
        bool starts;
    } cases[] = {{8.0f, true}, {8.01f, false}};
    for (const Case& c : cases) {
        openMap();
        pressButton(1001, c.moved, 0);
        settle();
        EXPECT_EQ(play() != nullptr, c.starts) << c.moved << " across";
        openMap();
        pressButton(1001, 0, c.moved);
        settle();
        EXPECT_EQ(play() != nullptr, c.starts) << c.moved << " up";
    }
}

TEST_F(MapSceneTest, ALockedLevelShowsTheLockPanelForAMomentAndStartsNothing) {
    openMap();
    hx::Node* marker = button(1001)->getChildByName("logo");
    pressButton(1003);
    hx::Node* lock = node("lockpanel");
    EXPECT_TRUE(lock->isVisible());
    EXPECT_FALSE(marker->isVisible());
    step(100);
    EXPECT_FALSE(lock->isVisible());
    EXPECT_TRUE(marker->isVisible());
    EXPECT_NE(map(), nullptr);
    EXPECT_EQ(play(), nullptr);
}

TEST_F(MapSceneTest, PassingARegionDissolvesItsFogOnceAndAddsCellsWithoutAJump) {
    passLevelsUpTo(1008);
    LevelListScene* scene = openMap();
    ASSERT_TRUE(scene->isUnlockPending());
    hx::TableView* table = scene->getTableView();
    EXPECT_EQ(table->getContentOffset().y, table->minContainerOffset().y) << "the top of the map, where the fog is";
    auto* fog = node<hx::Armature>("yun");
    ASSERT_NE(fog, nullptr);
    EXPECT_TRUE(fog->getAnimation().isPlaying());
    const float fromBottom = table->getContentOffset().y;
    ASSERT_NE(button(1016), nullptr);
    const float levelY = worldCentre(button(1016)).y;
    for (int i = 0; i < 600 && scene->isUnlockPending(); ++i) step();
    EXPECT_FALSE(scene->isUnlockPending());
    EXPECT_EQ(StoredSettings::getLevelOpen(), 2);
    EXPECT_EQ(scene->numberOfCellsInTableView(table), 3u);
    EXPECT_EQ(table->getContentOffset().y, fromBottom);
    ASSERT_NE(button(1016), nullptr);
    EXPECT_NEAR(worldCentre(button(1016)).y, levelY, 0.5) << "the same cells stay in view";
    step(10);
    EXPECT_EQ(StoredSettings::getLevelOpen(), 2) << "opened once";
}

TEST_F(MapSceneTest, WithoutTheFogAnimationTheNextRegionOpensAtOnce) {
    hx::ArmatureDataManager::instance().clear();
    expectErrorLog("1yunwu");
    passLevelsUpTo(1008);
    LevelListScene* scene = openMap();
    step(2);
    EXPECT_FALSE(scene->isUnlockPending());
    EXPECT_EQ(StoredSettings::getLevelOpen(), 2);
    EXPECT_EQ(scene->numberOfCellsInTableView(scene->getTableView()), 3u);
}

TEST_F(MapSceneTest, AStoredRegionOutsideTheTableIsHeldToIt) {
    struct Case {
        int stored;
        std::size_t cells;
    };
    const int last = lastRegionRow();
    const std::size_t all = static_cast<std::size_t>(last) + 1;
    const Case cases[] = {{0, 2}, {-3, 2}, {3, 4}, {last, all}, {last + 80, all}};
    passLevelsUpTo(lastShippedLevel());
    for (const Case& c : cases) {
        StoredSettings::setLevelOpen(c.stored);
        LevelListScene* scene = openMap();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->numberOfCellsInTableView(scene->getTableView()), c.cells) << c.stored;
        const bool lastRegion = c.stored >= last;
        EXPECT_EQ(scene->isUnlockPending(), !lastRegion) << c.stored;
        EXPECT_EQ(StoredSettings::getLevelOpen(), c.stored) << "reading writes nothing";
    }
}

TEST_F(MapSceneTest, TheLastRegionOpensNothingMore) {
    StoredSettings::setLevelOpen(lastRegionRow());
    passLevelsUpTo(lastShippedLevel());
    LevelListScene* scene = openMap();
    EXPECT_FALSE(scene->isUnlockPending());
    step(300);
    EXPECT_EQ(StoredSettings::getLevelOpen(), lastRegionRow());
}

TEST_F(MapSceneTest, OnlyTheLastRegionsTopCellCarriesTheComingSoonSign) {
    struct Case {
        int region;
        bool end;
    };
    const Case cases[] = {{3, false}, {lastRegionRow(), true}};
    passLevelsUpTo(1012);
    for (const Case& c : cases) {
        StoredSettings::setLevelOpen(c.region);
        LevelListScene* scene = openMap();
        ASSERT_FALSE(scene->isUnlockPending()) << c.region;
        scene->getTableView()->setContentOffset(scene->getTableView()->minContainerOffset());
        step();
        hx::Node* sign = node("comsoon");
        EXPECT_EQ(sign && sign->isVisible(), c.end) << c.region;
        if (c.end) {
            EXPECT_NE(hx::findByName(sign, "sign"), nullptr);
        }
        hx::Node* fog = node("yun");
        EXPECT_EQ(fog && fog->isVisible(), !c.end) << c.region << ": the fog that will lift";
    }
}

TEST_F(MapSceneTest, TheBackgroundScrollsAtAnEighthOfTheMapsSpeed) {
    StoredSettings::setLevelOpen(2);
    passLevelsUpTo(1012);
    LevelListScene* scene = openMap();
    step();
    EXPECT_FLOAT_EQ(node("background")->getPositionY(), scene->getTableView()->getContentOffset().y * 0.125f);
    EXPECT_LT(node("background")->getPositionY(), 0);
}

TEST_F(MapSceneTest, TheBackKeyOffersTheExitOnceAndClosesAnOpenShopFirst) {
    openMap();
    takeCalls("_showExitAdv");
    hx::host::deliverCallback(hx::host::kAppActivity, "onBackkeyPressed");
    hx::host::deliverCallback(hx::host::kAppActivity, "onBackkeyPressed");
    step(5);
    EXPECT_EQ(takeCalls("_showExitAdv").size(), 1u);
    EXPECT_EQ(takeCalls("zklog").size(), 1u);

    ASSERT_TRUE(tapNode("addimage"));
    ASSERT_NE(runningChild(names::kShopDialog), nullptr);
    hx::host::deliverCallback(hx::host::kAppActivity, "onBackkeyPressed");
    step(5);
    EXPECT_TRUE(takeCalls("_showExitAdv").empty());
    step(30);
    EXPECT_EQ(runningScene()->getChildByName(names::kShopDialog.text), nullptr) << "the shop has closed";
}

TEST_F(MapSceneTest, TheBackKeyDuringAFadeDoesNothing) {
    openMap();
    pressButton(1001);
    takeCalls("_showExitAdv");
    hx::host::deliverCallback(hx::host::kAppActivity, "onBackkeyPressed");
    step(5);
    EXPECT_TRUE(takeCalls("_showExitAdv").empty());
    settle();
    EXPECT_NE(play(), nullptr);
}

TEST_F(MapSceneTest, AVideoWatchedOnTheMapPaysTheShopsFirstRowWithTheCoinShower) {
    openMap();
    AdvUtil::showRewardVideo();
    videoWatched();
    const int coins = swCsvMgr::CreateInstance()->GetCsvshopitem().GetByID(1)->coinnum;
    EXPECT_EQ(StoredSettings::getGold(), 500 + coins);
    step(300);
    EXPECT_EQ(node<hx::TextAtlasWidget>("coinnum")->getString(), std::to_string(500 + coins));
}

} // namespace

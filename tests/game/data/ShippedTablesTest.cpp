#include "DataTestSupport.h"

#include "data/swCsvMgr.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/Files.h"
#include "engine/tilemap/TileMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>

// The tables and levels that ship in assets/, read through the game's own loaders: the rules
// that hold between tables, which no single table's parser can see.

namespace {

constexpr int kFirstLevel = 1001;
constexpr int kNoNextLevel = -1;
constexpr std::size_t kTreasureRows = 31;
constexpr int kVideoPrice = -1;
constexpr int kUnlimitedShots = -1;
constexpr int kLevelMode = 1;
constexpr int kPuzzleMode = 2;
constexpr int kSpeedMode = 3;
constexpr int kMaxReadyBubbles = 3;
// Map cells are 960 x 1480, drawn at scale 1.2 centred on the window, so a 720-wide window
// shows cell x 180 to 780; a level button (112 across) must show whole inside its cell.
constexpr float kCellHeight = 1480;
constexpr float kVisibleLeft = 180;
constexpr float kVisibleRight = 780;
constexpr float kButtonHalf = 56;
constexpr int kColumns = 11;
constexpr int kStone = 8;

class ShippedTables : public datatest::CsvFixture {
protected:
    void SetUp() override {
        CsvFixture::SetUp();
        mgr_ = &loadFrom(std::string(HEXPOP_SOURCE_DIR) + "/assets");
    }
    void TearDown() override {
        hx::AutoreleasePool::drain();
        CsvFixture::TearDown();
    }

    const swCsvMgr& tables() const { return *mgr_; }
    const swCsvsection::Rows& levels() const { return mgr_->GetCsvsection().GetAll(); }

private:
    swCsvMgr* mgr_ = nullptr;
};

TEST_F(ShippedTables, TreasureHasThirtyOneChestsWithRisingThresholds) {
    const auto& chests = tables().GetCsvtreasure().GetAll();
    ASSERT_EQ(chests.size(), kTreasureRows);
    int expectedId = 1;
    int previousThreshold = 0;
    for (const auto& [id, chest] : chests) {
        EXPECT_EQ(id, expectedId++);
        EXPECT_GT(chest.starnum, previousThreshold) << "chest " << id;
        EXPECT_GT(chest.rewardnum, 0) << "chest " << id;
        previousThreshold = chest.starnum;
    }
}

TEST_F(ShippedTables, ShopOffersCoinsForAVideoAndRowOnePaysTheVideoReward) {
    const auto& items = tables().GetCsvshopitem().GetAll();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.rbegin()->first, static_cast<int>(items.size())) << "shop ids must run from 1 without gaps";
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const auto& item) { return item.second.price == kVideoPrice; }));
    EXPECT_GT(tables().GetCsvshopitem().Getcoinnum(1), 0);
}

TEST_F(ShippedTables, TooFewCoinsMessageExistsInEveryLanguage) {
    const csvlanguage_s* message = tables().GetCsvlanguage().GetByID(1);
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->CH.empty());
    EXPECT_FALSE(message->EN.empty());
    EXPECT_FALSE(message->TW.empty());
}

TEST_F(ShippedTables, NextIdChainsEveryLevelFromTheFirstToTheEnd) {
    std::set<int> visited;
    int level = kFirstLevel;
    while (level != kNoNextLevel && levels().count(level) && visited.insert(level).second)
        level = tables().GetCsvsection().Getnextid(level);
    EXPECT_EQ(level, kNoNextLevel) << "the chain breaks or loops at " << level;
    EXPECT_EQ(visited.size(), levels().size()) << "levels outside the chain";
}

TEST_F(ShippedTables, EveryLevelHasWhatItsModeReads) {
    for (const auto& [id, level] : levels()) {
        SCOPED_TRACE("level " + std::to_string(id));
        EXPECT_GE(level.chapter, 1);
        EXPECT_TRUE(hx::Files::instance().exists(level.levelxml)) << level.levelxml;
        switch (level.mode) {
        case kLevelMode:
            EXPECT_GE(level.bubblenum, 1);
            EXPECT_TRUE(level.launchernum >= 1 && level.launchernum <= kMaxReadyBubbles);
            break;
        case kPuzzleMode:
            EXPECT_GE(level.shootnum, 1);
            EXPECT_EQ(level.bubblenum, kUnlimitedShots) << "the board drops by shots: a puzzle level is never out of them";
            EXPECT_TRUE(level.launchernum >= 1 && level.launchernum <= kMaxReadyBubbles);
            break;
        case kSpeedMode:
            EXPECT_GT(tables().GetCsvspeedmode().Getstartspeed(id), 0.0f);
            break;
        default:
            ADD_FAILURE() << "mode " << level.mode;
        }
    }
}

TEST_F(ShippedTables, EveryLevelButtonShowsWholeInTheCellThatDrawsIt) {
    const swCsvmapbg& cells = tables().GetCsvmapbg();
    for (const auto& [id, level] : levels()) {
        SCOPED_TRACE("level " + std::to_string(id));
        const int cell = level.bgid + 1; // bgid is the 0-based index of the level's cell
        EXPECT_TRUE(cells.Getstartid(cell) <= id && id <= cells.Getendid(cell)) << "cell " << cell;
        EXPECT_GE(level.scenepos.x, kVisibleLeft + kButtonHalf);
        EXPECT_LE(level.scenepos.x, kVisibleRight - kButtonHalf);
        EXPECT_GE(level.scenepos.y, kButtonHalf);
        EXPECT_LE(level.scenepos.y, kCellHeight - kButtonHalf);
    }
}

TEST_F(ShippedTables, MapRegionsGrowAndTheLastNeverOpens) {
    const auto& regions = tables().GetCsvlevelopen().GetAll();
    ASSERT_FALSE(regions.empty());
    EXPECT_EQ(regions.rbegin()->first, static_cast<int>(regions.size())) << "region ids must run from 1 without gaps";
    const int mapCells = static_cast<int>(tables().GetCsvmapbg().size());
    int previousCells = 0;
    for (const auto& [id, region] : regions) {
        EXPECT_GT(region.mgs, previousCells) << "region " << id;
        EXPECT_LE(region.mgs, mapCells) << "region " << id;
        previousCells = region.mgs;
        if (id != regions.rbegin()->first) {
            EXPECT_TRUE(levels().count(region.openlevel)) << "region " << id << " opens at " << region.openlevel;
        }
    }
    EXPECT_GT(regions.rbegin()->second.openlevel, levels().rbegin()->first)
        << "the last region must never open, or the map runs out of rows";
}

TEST_F(ShippedTables, EveryLayoutLoadsAsTheBoardReadsIt) {
    for (const auto& [id, level] : levels()) {
        SCOPED_TRACE(level.levelxml);
        hx::RefPtr<hx::TileMap> map = hx::TileMap::create(level.levelxml);
        ASSERT_TRUE(map);
        const hx::TileLayer* layer = map->getLayer("layer");
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->width(), kColumns);
        bool rowZeroHolds = false;
        for (int y = 0; y < layer->height(); ++y) {
            for (int x = 0; x < kColumns; ++x) {
                const int colour = layer->tileAt(x, y);
                // A stored bubble must read as colour 1 to 8: tile id c is bubble colour c.
                EXPECT_EQ(layer->gidAt(x, y) != 0, colour >= 1 && colour <= kStone) << "at (" << x << ", " << y << ")";
                if (y % 2 == 1 && x == kColumns - 1) {
                    EXPECT_EQ(colour, 0) << "odd rows leave column 10 empty";
                }
                if (y == 0 && colour) rowZeroHolds = true;
            }
        }
        EXPECT_TRUE(rowZeroHolds);
    }
}

} // namespace

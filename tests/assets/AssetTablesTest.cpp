// The shipped tables hang together: every row names files and rows that exist, and the numbers
// the map and the modes depend on lie where the screens can show them.

#include "AssetsSupport.h"

#include "data/swCsvMgr.h"
#include "engine/tilemap/TileMap.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

// The band of a map cell that a 720-wide window shows (cells are drawn at scale 1.2).
constexpr float kCellVisibleLeft = 180, kCellVisibleRight = 780, kCellHeight = 1480;
constexpr int kLastMapCell = 88;

class AssetsTables : public assets::AssetsFixture {
protected:
    void SetUp() override {
        assets::AssetsFixture::SetUp();
        swCsvMgr::ResetInstance();
        csv = swCsvMgr::CreateInstance();
        if (csv->GetCsvsection().GetAll().empty()) GTEST_SKIP() << "assets/csv/section.csv is not made yet";
    }
    void TearDown() override {
        swCsvMgr::ResetInstance();
        assets::AssetsFixture::TearDown();
    }

    const swCsvsection& sections() const { return csv->GetCsvsection(); }
    bool isLevel(int id) const { return sections().GetByID(id) != nullptr; }

    // Rows numbered 1, 2, … without a gap, as the game walks or counts them.
    template <class Table>
    void expectIdsFromOne(const Table& table, const char* name) const {
        int expected = 1;
        for (const auto& [id, row] : table.GetAll()) EXPECT_EQ(id, expected++) << name << " ids must run 1, 2, …";
    }

    swCsvMgr* csv = nullptr;
};

TEST_F(AssetsTables, EveryLevelLayoutOpensWithItsLayer) {
    for (const auto& [id, level] : sections().GetAll()) {
        ASSERT_FALSE(level.levelxml.empty()) << "level " << id << " names no layout";
        hx::TileMap* map = hx::TileMap::create(level.levelxml);
        ASSERT_NE(map, nullptr) << "level " << id << ": " << level.levelxml;
        EXPECT_NE(map->getLayer("layer"), nullptr) << level.levelxml << " has no tile layer \"layer\"";
    }
}

TEST_F(AssetsTables, LevelsLeadToLevelsThatExist) {
    for (const auto& [id, level] : sections().GetAll())
        EXPECT_TRUE(level.nextid < 0 || isLevel(level.nextid)) << "level " << id << " leads to " << level.nextid;
}

TEST_F(AssetsTables, EveryModeHasWhatItPlaysWith) {
    for (const auto& [id, level] : sections().GetAll()) {
        switch (level.mode) {
        case 1:
            EXPECT_GE(level.bubblenum, 1) << "level " << id << " gives no shots";
            break;
        case 2:
            EXPECT_GE(level.shootnum, 1) << "puzzle level " << id << " must drop after 1 or more shots";
            break;
        case 3:
            EXPECT_NE(csv->GetCsvspeedmode().GetByID(id), nullptr) << "speed level " << id << " has no speed";
            break;
        default: ADD_FAILURE() << "level " << id << " has mode " << level.mode;
        }
        if (level.mode != 3) {
            EXPECT_TRUE(level.launchernum >= 1 && level.launchernum <= 3) << "level " << id << " launcher count";
        }
    }
}

TEST_F(AssetsTables, EveryLevelSitsInTheVisibleBandOfItsCell) {
    const swCsvmapbg& cells = csv->GetCsvmapbg();
    for (const auto& [id, level] : sections().GetAll()) {
        const csvmapbg_s* cell = cells.GetByID(level.bgid + 1);
        ASSERT_NE(cell, nullptr) << "level " << id << " scrolls to cell " << level.bgid + 1 << ", which is not there";
        EXPECT_TRUE(cell->startid <= id && id <= cell->endid) << "level " << id << " is not drawn in its cell";
        EXPECT_TRUE(level.scenepos.x >= kCellVisibleLeft && level.scenepos.x <= kCellVisibleRight)
            << "level " << id << " at x " << level.scenepos.x;
        EXPECT_TRUE(level.scenepos.y >= 0 && level.scenepos.y <= kCellHeight) << "level " << id << " at y "
                                                                                << level.scenepos.y;
    }
}

TEST_F(AssetsTables, MapCellsDrawEachLevelOnce) {
    const swCsvmapbg& cells = csv->GetCsvmapbg();
    expectIdsFromOne(cells, "mapbg");
    std::map<int, int> drawn;
    for (const auto& [n, range] : cells.GetAll())
        for (int id = range.startid; id <= range.endid; ++id) {
            EXPECT_TRUE(isLevel(id)) << "cell " << n << " draws level " << id << ", which is not in the section table";
            ++drawn[id];
        }
    for (const auto& [id, level] : sections().GetAll()) EXPECT_EQ(drawn[id], 1) << "level " << id << " cells";
}

TEST_F(AssetsTables, MapOpeningsChainAndStayInsideTheMap) {
    const swCsvlevelopen& openings = csv->GetCsvlevelopen();
    expectIdsFromOne(openings, "levelopen");
    int cells = static_cast<int>(csv->GetCsvmapbg().GetAll().size());
    int previousCells = 0;
    for (const auto& [id, row] : openings.GetAll()) {
        EXPECT_TRUE(row.mgs >= 1 && row.mgs <= std::min(cells, kLastMapCell)) << "levelopen " << id << " opens "
                                                                               << row.mgs << " cells";
        EXPECT_GE(row.mgs, previousCells) << "levelopen " << id << " shrinks the map";
        previousCells = row.mgs;
        // Passing a real level dissolves the fog and moves on to the next row.
        if (isLevel(row.openlevel)) {
            EXPECT_NE(openings.GetByID(id + 1), nullptr) << "levelopen " << id << " opens onto a missing row";
        }
    }
}

TEST_F(AssetsTables, ThirtyOneChestsInOrder) {
    const swCsvtreasure& chests = csv->GetCsvtreasure();
    int previous = 0;
    for (int id = 1; id <= 31; ++id) {
        const csvtreasure_s* chest = chests.GetByID(id);
        ASSERT_NE(chest, nullptr) << "treasure " << id;
        EXPECT_GE(chest->starnum, previous) << "treasure " << id << " needs fewer levels than the one before";
        EXPECT_GT(chest->rewardnum, 0) << "treasure " << id;
        previous = chest->starnum;
    }
}

TEST_F(AssetsTables, TheShopOffersCoinsForAVideo) {
    const swCsvshopitem& shop = csv->GetCsvshopitem();
    expectIdsFromOne(shop, "shopitem");
    ASSERT_NE(shop.GetByID(1), nullptr) << "a watched video pays shop row 1";
    EXPECT_GT(shop.GetByID(1)->coinnum, 0);
    bool videoOffer = false;
    for (const auto& [id, item] : shop.GetAll()) videoOffer = videoOffer || item.price == -1;
    EXPECT_TRUE(videoOffer) << "no shop row has price -1";
}

TEST_F(AssetsTables, SpeedsBelongToSpeedLevels) {
    for (const auto& [id, row] : csv->GetCsvspeedmode().GetAll()) {
        EXPECT_EQ(sections().Getmode(id), 3) << "speed row " << id << " is not a speed level";
        EXPECT_GT(row.startspeed, 0) << "speed row " << id;
    }
}

TEST_F(AssetsTables, TheMissingCoinsMessageHasEveryLanguage) {
    const csvlanguage_s* message = csv->GetCsvlanguage().GetByID(1);
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->CH.empty());
    EXPECT_FALSE(message->EN.empty());
    EXPECT_FALSE(message->TW.empty());
}

} // namespace

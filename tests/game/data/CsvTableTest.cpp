#include "data/CsvParse.h"
#include "data/swCsvlanguage.h"
#include "data/swCsvlevelopen.h"
#include "data/swCsvmapbg.h"
#include "data/swCsvsection.h"
#include "data/swCsvshopitem.h"
#include "data/swCsvspeedmode.h"
#include "data/swCsvtreasure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the loader does with one row: split at commas, then SetData.
template <class Table>
void addRow(Table& table, const std::string& line) {
    std::vector<std::string> fields;
    SplitString(line, ",", fields);
    table.SetData(fields);
}

TEST(CsvTable, SectionRowFillsEveryColumn) {
    swCsvsection section;
    addRow(section, "5,3,1002,40,3,level5.tmx,360|900,2,1,0");
    EXPECT_EQ(section.Getid(5), 5);
    EXPECT_EQ(section.Getchapter(5), 3);
    EXPECT_EQ(section.Getnextid(5), 1002);
    EXPECT_EQ(section.Getbubblenum(5), 40);
    EXPECT_EQ(section.Getlaunchernum(5), 3);
    EXPECT_EQ(section.Getlevelxml(5), "level5.tmx");
    EXPECT_EQ(section.Getscenepos(5), hx::Vec2(360, 900));
    EXPECT_EQ(section.Getbgid(5), 2);
    EXPECT_EQ(section.Getmode(5), 1);
    EXPECT_EQ(section.Getshootnum(5), 0);
    const csvsection_s* record = section.GetByID(5);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->levelxml, "level5.tmx");
}

TEST(CsvTable, AbsentIdGivesDefaultsOfEveryType) {
    swCsvsection section;
    addRow(section, "5,3,1002,40,3,level5.tmx,360|900,2,1,0");
    EXPECT_EQ(section.GetByID(6), nullptr);
    EXPECT_EQ(section.Getid(6), 0);
    EXPECT_EQ(section.Getnextid(6), 0);
    EXPECT_EQ(section.Getlevelxml(6), "");
    EXPECT_EQ(section.Getscenepos(6), hx::Vec2(0, 0));

    swCsvspeedmode speed;
    EXPECT_EQ(speed.Getstartspeed(1), 0.0f);
    swCsvlanguage language;
    EXPECT_EQ(language.GetEN(1), "");
}

TEST(CsvTable, ShortRowDefaultsAndExtraFieldsAreIgnored) {
    swCsvmapbg mapbg; // three columns: id, startid, endid
    addRow(mapbg, "7,2,,9,");
    EXPECT_EQ(mapbg.Getid(7), 7);
    EXPECT_EQ(mapbg.Getstartid(7), 2);
    EXPECT_EQ(mapbg.Getendid(7), 0);

    swCsvsection section;
    addRow(section, "9,4");
    EXPECT_EQ(section.Getchapter(9), 4);
    EXPECT_EQ(section.Getlevelxml(9), "");
    EXPECT_EQ(section.Getscenepos(9), hx::Vec2(0, 0));
    EXPECT_EQ(section.Getshootnum(9), 0);
}

TEST(CsvTable, FirstRowOfAnIdWins) {
    swCsvtreasure treasure;
    addRow(treasure, "12,5,100");
    addRow(treasure, "12,6,999");
    EXPECT_EQ(treasure.size(), 1u);
    EXPECT_EQ(treasure.Getstarnum(12), 5);
    EXPECT_EQ(treasure.Getrewardnum(12), 100);
}

TEST(CsvTable, SpeedIsReal) {
    swCsvspeedmode speed;
    addRow(speed, "3,1.5");
    EXPECT_FLOAT_EQ(speed.Getstartspeed(3), 1.5f);
}

TEST(CsvTable, TextIsTakenAsItIs) {
    swCsvlanguage language;
    addRow(language, "1, spaced ,金币不足,Not enough coins!,");
    EXPECT_EQ(language.Getdes(1), " spaced ");
    EXPECT_EQ(language.GetCH(1), "金币不足");
    EXPECT_EQ(language.GetEN(1), "Not enough coins!");
    EXPECT_EQ(language.GetTW(1), "");
    std::string copy = language.GetEN(1);
    copy += "changed";
    EXPECT_EQ(language.GetEN(1), "Not enough coins!");
}

TEST(CsvTable, NumbersReadLikeAtoi) {
    swCsvlevelopen open;
    addRow(open, " 4,1001x,abc,-2,+30");
    EXPECT_EQ(open.Getid(4), 4);
    EXPECT_EQ(open.Getstartlevel(4), 1001);
    EXPECT_EQ(open.Getmaxlevel(4), 0);
    EXPECT_EQ(open.Getmgs(4), -2);
    EXPECT_EQ(open.Getopenlevel(4), 30);
}

TEST(CsvTable, RowsAreWalkedInIdOrder) {
    swCsvshopitem shop;
    addRow(shop, "3,1200,60");
    addRow(shop, "1,100,6");
    addRow(shop, "2,550,30");
    std::vector<int> ids;
    std::vector<int> coins;
    for (const auto& [id, item] : shop.GetAll()) {
        ids.push_back(id);
        coins.push_back(item.coinnum);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(coins, (std::vector<int>{100, 550, 1200}));
}

TEST(CsvTable, RecordPointersStayValidAsRowsAreAdded) {
    swCsvsection section;
    addRow(section, "1001,1,1002");
    const csvsection_s* first = section.GetByID(1001);
    for (int id = 1; id < 200; ++id) addRow(section, std::to_string(id) + ",2");
    EXPECT_EQ(section.GetByID(1001), first);
    EXPECT_EQ(first->nextid, 1002);
}

} // namespace

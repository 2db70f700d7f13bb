#include "game/map/MapSceneSupport.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

namespace {

using maptest::MapFixture;

TEST(GiftEntry, NeedsThreeFields) {
    struct Case {
        const char* entry;
        std::optional<GiftEntry> gift;
    } cases[] = {{"7,Alpha,icons/a.png", GiftEntry{"Alpha", "icons/a.png"}},
                 {"7,Alpha,icons/a.png,extra", GiftEntry{"Alpha", "icons/a.png"}},
                 {",,", GiftEntry{"", ""}},
                 {"7,Alpha", std::nullopt},
                 {"", std::nullopt}};
    for (const Case& c : cases) {
        std::optional<GiftEntry> gift = parseGiftEntry(c.entry);
        ASSERT_EQ(gift.has_value(), c.gift.has_value()) << c.entry;
        if (!gift) continue;
        EXPECT_EQ(gift->name, c.gift->name);
        EXPECT_EQ(gift->icon, c.gift->icon);
    }
}

class GiftButtonTest : public MapFixture {
protected:
    static hx::Widget* gift() { return node<hx::Widget>("giftbtn"); }
    static std::string shownName() { return hx::findByName<hx::Text>(gift(), "name")->getString(); }
    static std::string shownIcon() { return hx::findByName<hx::ImageView>(gift(), "icon")->getImage().name(); }
    void touchedApps(std::vector<int> expected) {
        std::vector<int> touched;
        for (const auto& call : takeCalls("touchApp")) touched.push_back(std::get<int>(call.args.at(0)));
        EXPECT_EQ(touched, expected);
    }
};

TEST_F(GiftButtonTest, CyclesThroughTheHostsGiftsEveryFourSecondsAndReportsTheOneShown) {
    offerGifts("a,Alpha,GameUI/icon_map.png|b,Beta,no/such.png|c,Gamma,GameUI/icon_home.png");
    openMap();
    const std::string layoutIcon = "GameUI/icon_play.png";
    struct Shown {
        int tag;
        const char* name;
        const char* icon;
    } expected[] = {{0, "Alpha", "GameUI/icon_map.png"}, {1, "Beta", "GameUI/icon_map.png"},
                    {2, "Gamma", "GameUI/icon_home.png"}, {0, "Alpha", "GameUI/icon_map.png"}};
    for (const Shown& s : expected) {
        EXPECT_EQ(gift()->getTag(), s.tag);
        EXPECT_EQ(shownName(), s.name);
        EXPECT_EQ(shownIcon(), s.icon) << "a missing icon file keeps the icon shown";
        ASSERT_TRUE(tapNode("giftbtn"));
        touchedApps({s.tag});
        step(240);
    }
    EXPECT_NE(layoutIcon, shownIcon());
}

TEST_F(GiftButtonTest, AnEntryThatDoesNotParseLeavesTheButtonAsItWas) {
    offerGifts("a,Alpha,GameUI/icon_map.png|broken");
    openMap();
    EXPECT_EQ(gift()->getTag(), 0);
    step(240);
    EXPECT_EQ(gift()->getTag(), 0);
    EXPECT_EQ(shownName(), "Alpha");
    step(240);
    EXPECT_EQ(gift()->getTag(), 0);
}

TEST_F(GiftButtonTest, WithoutAGiftListTheButtonReportsNothing) {
    openMap();
    EXPECT_EQ(gift()->getTag(), GiftButton::kNoGiftTag);
    ASSERT_TRUE(tapNode("giftbtn"));
    touchedApps({});
    EXPECT_EQ(shownName(), "GAMES");
}

} // namespace

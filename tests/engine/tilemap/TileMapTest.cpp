/*
 * Checks what a successfully loaded map reports: tile ids per tileset, paths of external tilesets,
 * default attributes, layer lookup and reads outside a layer. Some tests load a fixture file;
 * others pass XML with a made-up file name, whose folder is where relative tileset paths start. In
 * the maps below a gid is the number stored in the file, and a tile id is that gid minus the first
 * gid of its tileset. Zero from tileAt can therefore mean an empty cell or a tileset's first tile,
 * and gidAt tells them apart.
 */
#include "engine/core/RefPtr.h"
#include "engine/tilemap/TileMap.h"
#include "tests/engine/tilemap/TileMapFixture.h"

namespace {

using TileMapTest = TileMapFixture;

TEST_F(TileMapTest, EachTileIdCountsFromItsOwnTilesetsFirstGid) {
    hx::RefPtr<hx::TileMap> map = hx::TileMap::create("two-tilesets.tmx");
    ASSERT_TRUE(map);
    ASSERT_EQ(map->tilesets().size(), 2u);
    EXPECT_EQ(map->tilesets()[1].name, "extra"); // read from tiles/extra.tsx, beside the map's folder
    EXPECT_EQ(map->tilesets()[1].firstGid, 11);

    const hx::TileLayer* layer = map->getLayer("layer");
    ASSERT_NE(layer, nullptr);
    // The second tileset starts at 11, so gid 14 is its tile 3, while gid 10 is still tile 9 of
    // the first. Gid 11 gives id 0, the same id as the empty cell with gid 0.
    const int gids[2][3] = {{2, 11, 12}, {0, 14, 10}};
    const int ids[2][3] = {{1, 0, 1}, {0, 3, 9}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(layer->gidAt(x, y), gids[y][x]) << "at (" << x << ", " << y << ")";
            EXPECT_EQ(layer->tileAt(x, y), ids[y][x]) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(TileMapTest, ExternalTilesetIsFoundRelativeToTheMapsFolder) {
    const std::string xml = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="65" tileheight="65">
        <tileset firstgid="1" source="../bubbles.tsx"/>
        <layer name="layer" width="1" height="1"><data encoding="csv">8</data></layer></map>)";
    // No such map file is read; the name only supplies the folder. From tiles/, the source
    // ../bubbles.tsx leads back to bubbles.tsx in the resource root, so a path with .. is accepted
    // as long as it stays inside the root.
    hx::RefPtr<hx::TileMap> map = hx::TileMap::createFromXml(xml, "tiles/level.tmx");
    ASSERT_TRUE(map) << (errors().empty() ? "" : errors().front());
    EXPECT_EQ(map->tilesets()[0].name, "bubbles");
    EXPECT_EQ(map->getLayer("layer")->tileAt(0, 0), 7);
}

TEST_F(TileMapTest, OrthogonalMapWithoutStaggerAttributesKeepsTiledsDefaults) {
    const std::string xml = R"(<map orientation="orthogonal" width="3" height="1" tilewidth="32" tileheight="16">
        <tileset firstgid="1" name="inline" tilewidth="32" tileheight="16"/>
        <layer name="layer" width="3" height="1"><data encoding="csv">0,1,2</data></layer></map>)";
    hx::RefPtr<hx::TileMap> map = hx::TileMap::createFromXml(xml, "levels/orthogonal.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->geometry().orientation, hx::MapOrientation::Orthogonal);
    EXPECT_EQ(map->geometry().staggerAxis, hx::StaggerAxis::Y);
    EXPECT_EQ(map->geometry().staggerIndex, hx::StaggerIndex::Odd);
    EXPECT_EQ(map->geometry().hexSideLength, 0);
    EXPECT_EQ(map->geometry().tileWidth, 32);
    EXPECT_EQ(map->geometry().tileHeight, 16);
    // The inline tileset gives no tile count, which reads as 0. The map still loads with gids 1
    // and 2, so a count of 0 must not be taken as a limit on the ids.
    EXPECT_EQ(map->tilesets()[0].tileCount, 0);
}

TEST_F(TileMapTest, StaggerXAndEvenAreRead) {
    // This map has neither tilesets nor layers, and it must still load.
    const std::string xml = R"(<map orientation="hexagonal" staggeraxis="x" staggerindex="even" hexsidelength="20"
        width="1" height="1" tilewidth="40" tileheight="40"/>)";
    hx::RefPtr<hx::TileMap> map = hx::TileMap::createFromXml(xml, "levels/columns.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->geometry().staggerAxis, hx::StaggerAxis::X);
    EXPECT_EQ(map->geometry().staggerIndex, hx::StaggerIndex::Even);
    EXPECT_EQ(map->geometry().hexSideLength, 20);
}

TEST_F(TileMapTest, LayersAreFoundByNameAndOtherLayerKindsAreSkipped) {
    const std::string xml = R"(<map orientation="hexagonal" width="2" height="1" tilewidth="65" tileheight="65">
        <tileset firstgid="1" source="bubbles.tsx"/>
        <objectgroup name="layer"><object id="1" x="0" y="0"/></objectgroup>
        <layer name="back" width="2" height="1"><data encoding="csv">0,9</data></layer>
        <layer name="layer" width="2" height="1"><data encoding="csv">3,0</data></layer>
        <layer name="layer" width="2" height="1"><data encoding="csv">5,5</data></layer></map>)";
    // The object group comes first and is also called "layer", so a lookup that counted it would
    // not reach the tile layer. Of the two tile layers with that name, the first holds gid 3, id
    // 2, and the second would give 4.
    hx::RefPtr<hx::TileMap> map = hx::TileMap::createFromXml(xml, "layers.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getLayer("back")->tileAt(1, 0), 8);
    EXPECT_EQ(map->getLayer("layer")->tileAt(0, 0), 2); // the first of that name
    // Names are matched with case, and an unknown or empty name gives null, not some default
    // layer.
    EXPECT_EQ(map->getLayer("Layer"), nullptr);
    EXPECT_EQ(map->getLayer(""), nullptr);
}

TEST_F(TileMapTest, PositionsOutsideTheLayerReadAsEmpty) {
    hx::RefPtr<hx::TileMap> map = hx::TileMap::create("level-csv.tmx");
    ASSERT_TRUE(map);
    const hx::TileLayer* layer = map->getLayer("layer");
    // The layer is 11 x 4, so these are the positions just before and just past each edge, and one
    // past both. Checking only a flat index would miss (11, 0): 0 * 11 + 11 is the index of the
    // first cell in row 1, which holds a bubble.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {11, 0}, {0, 4}, {11, 4}}) {
        EXPECT_EQ(layer->tileAt(x, y), 0) << "at (" << x << ", " << y << ")";
        EXPECT_EQ(layer->gidAt(x, y), 0) << "at (" << x << ", " << y << ")";
    }
}

// Layers of 1, 2 and 3 tiles end their base64 text with two, one and no '='.
TEST_F(TileMapTest, Base64EndsWithAnyPadding) {
    // A gid takes 4 bytes, so the layers hold 4, 8 and 12 bytes. Base64 packs 3 bytes to a group,
    // which leaves 1, 2 and 0 bytes over.
    const std::string xml = R"(<map orientation="hexagonal" width="3" height="1" tilewidth="65" tileheight="65">
        <tileset firstgid="1" source="bubbles.tsx"/>
        <layer name="one" width="1" height="1"><data encoding="base64">CAAAAA==</data></layer>
        <layer name="two" width="2" height="1"><data encoding="base64">CAAAAAMAAAA=</data></layer>
        <layer name="three" width="3" height="1"><data encoding="base64">CAAAAAMAAAAKAAAA</data></layer></map>)";
    hx::RefPtr<hx::TileMap> map = hx::TileMap::createFromXml(xml, "padding.tmx");
    ASSERT_TRUE(map) << (errors().empty() ? "" : errors().front());
    // Each check reads the layer's last tile, the one whose bytes reach into the final group,
    // where wrong handling of the padding would show.
    EXPECT_EQ(map->getLayer("one")->tileAt(0, 0), 7);
    EXPECT_EQ(map->getLayer("two")->tileAt(1, 0), 2);
    EXPECT_EQ(map->getLayer("three")->tileAt(2, 0), 9);
}

// The benchmark's input: the same 60-row level in its two encodings.
TEST_F(TileMapTest, TallLevelReadsAlikeFromCsvAndZlib) {
    hx::RefPtr<hx::TileMap> csv = hx::TileMap::create("tall-csv.tmx");
    hx::RefPtr<hx::TileMap> zlib = hx::TileMap::create("tall-zlib.tmx");
    ASSERT_TRUE(csv && zlib);
    const hx::TileLayer* expected = csv->getLayer("layer");
    const hx::TileLayer* actual = zlib->getLayer("layer");
    ASSERT_EQ(actual->height(), 60);
    // ASSERT stops at the first difference, where EXPECT could report up to 660 cells.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 11; ++x) ASSERT_EQ(actual->tileAt(x, y), expected->tileAt(x, y)) << "at (" << x << ", " << y << ")";
    // Fixed values catch the case where both maps are wrong in the same way. For (10, 58) the sum
    // is 30 + 290 = 320, the remainder by 7 is 5, and the expected colour is 6.
    EXPECT_EQ(actual->tileAt(10, 59), 0);
    EXPECT_EQ(actual->tileAt(10, 58), 1 + (30 + 5 * 58) % 7);
}

} // namespace

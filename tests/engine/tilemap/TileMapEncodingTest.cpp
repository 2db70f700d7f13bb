/*
 * Loads one small level from files that store it in different encodings and checks that each gives
 * the same map. The fixture points the resource root at the test maps and collects the logged
 * errors, while the test parameter names the file to load. Geometry, tileset and layer are checked
 * in turn, then every cell is compared with one table of colours. A new encoding needs a file
 * holding that same level and an entry in the list at the end.
 */
#include "engine/core/RefPtr.h"
#include "engine/tilemap/TileMap.h"
#include "tests/engine/tilemap/TileMapFixture.h"

#include <array>
#include <cctype>
#include <string>

namespace {

// The bubble colours that every level fixture holds, by row from the top (see make_fixtures.py).
constexpr std::array<std::array<int, 11>, 4> kLevel = {{
    {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4},
    {5, 5, 0, 6, 6, 0, 7, 7, 9, 1, 0},
    {2, 2, 0, 3, 3, 0, 4, 4, 0, 1, 1},
    {0, 0, 0, 0, 1, 0, 0, 0, 0, 7, 0},
}};

class TileMapEncodingTest : public TileMapFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(TileMapEncodingTest, ReadsTheLevelAsTiledSavedIt) {
    hx::RefPtr<hx::TileMap> map = hx::TileMap::create(GetParam());
    ASSERT_TRUE(map) << (errors().empty() ? "" : errors().front());
    EXPECT_TRUE(errors().empty());

    const hx::MapGeometry& geometry = map->geometry();
    EXPECT_EQ(geometry.orientation, hx::MapOrientation::Hexagonal);
    EXPECT_EQ(geometry.staggerAxis, hx::StaggerAxis::Y);
    EXPECT_EQ(geometry.staggerIndex, hx::StaggerIndex::Odd);
    EXPECT_EQ(geometry.hexSideLength, 51);
    EXPECT_EQ(geometry.width, 11);
    EXPECT_EQ(geometry.height, 4);
    EXPECT_EQ(geometry.tileWidth, 65);
    EXPECT_EQ(geometry.tileHeight, 65);
    ASSERT_EQ(map->tilesets().size(), 1u);
    EXPECT_EQ(map->tilesets()[0].name, "bubbles");
    EXPECT_EQ(map->tilesets()[0].firstGid, 1);
    EXPECT_EQ(map->tilesets()[0].tileCount, 10);

    const hx::TileLayer* layer = map->getLayer("layer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->width(), 11);
    EXPECT_EQ(layer->height(), 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 11; ++x) {
            const int colour = kLevel[y][x];
            EXPECT_EQ(layer->tileAt(x, y), colour) << "at (" << x << ", " << y << ")";
            // The tileset starts at gid 1, so colour 7 is stored as gid 8, while an empty cell
            // stays 0. The flip-bits.tmx case expects the same numbers, so gidAt must return the
            // gid without its flag bits.
            EXPECT_EQ(layer->gidAt(x, y), colour == 0 ? 0 : colour + 1) << "at (" << x << ", " << y << ")";
        }
    }
}

// flip-bits.tmx holds the same level with the flip and hexagonal rotation bits set on most tiles:
// a flipped bubble is still the same colour.
INSTANTIATE_TEST_SUITE_P(EveryTiledEncoding, TileMapEncodingTest,
                         ::testing::Values("level-csv.tmx", "level-base64.tmx", "level-zlib.tmx", "level-gzip.tmx",
                                           "level-zstd.tmx", "level-xml.tmx", "level-inline-tileset.tmx",
                                           "flip-bits.tmx"),
                         [](const auto& param) {
                             std::string name = param.param;
                             // Test names cannot hold dashes or dots, so level-csv.tmx becomes
                             // levelcsvtmx. The cast matters because isalnum is undefined for
                             // negative char values.
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

} // namespace

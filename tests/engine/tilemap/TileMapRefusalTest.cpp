/*
 * Checks that a map that cannot be used gives null and logs exactly one error that says why. One
 * table names whole files to load through create; the other makes a single edit to a small valid
 * map held in memory and passes the result to createFromXml. Both compare only a fragment of the
 * message, so the rest of its wording may change freely. The in-memory map still reads its tileset
 * from the fixture folder, so these cases depend on the resource root too.
 */
#include "engine/core/RefPtr.h"
#include "engine/tilemap/TileMap.h"
#include "tests/engine/tilemap/TileMapFixture.h"

#include <string>

namespace {

// The file is relative to the resource root, and the second text must appear somewhere in the one
// error logged.
struct RefusedFile {
    const char* file;
    const char* says;
};

class TileMapRefusedFileTest : public TileMapFixture, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(TileMapRefusedFileTest, GivesNullAndOneErrorNamingTheFile) {
    EXPECT_FALSE(hx::TileMap::create(GetParam().file));
    // Asserted rather than expected, since the next lines read the first error. A count of 2 fails
    // as well: one bad file must not set off a chain of messages.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(GetParam().file), std::string::npos) << errors()[0];
    EXPECT_NE(errors()[0].find(GetParam().says), std::string::npos) << errors()[0];
}

// These cases need a real path or a file of their own. The wrong-length map is one tile short of
// the 11 x 4 = 44 its layer needs, and bubbles.tsx gets as far as the search for its <map>
// element. Without a name generator the cases are numbered from 0, so inserting one renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(
    BadFixtures, TileMapRefusedFileTest,
    ::testing::Values(RefusedFile{"missing.tmx", "cannot read the map"},
                      RefusedFile{"tiles", "cannot read the map"},
                      RefusedFile{"bad-xml.tmx", "bad XML"},
                      RefusedFile{"bubbles.tsx", "no <map> element"},
                      RefusedFile{"bad-huge.tmx", "the map of 100000 x 100000 tiles is larger than"},
                      RefusedFile{"bad-wrong-length.tmx", "layer \"layer\": data holds 43 tiles, the layer has 44"},
                      RefusedFile{"bad-truncated-zlib.tmx", "compressed data is truncated"},
                      RefusedFile{"bad-escaping-tileset.tmx", "tileset ../../../etc/x.tsx lies outside the resource root"}));

// A valid 2 x 2 map; each case changes one piece of it.
constexpr const char* kGoodMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map orientation="hexagonal" staggeraxis="y" staggerindex="odd" hexsidelength="51" width="2" height="2" tilewidth="65" tileheight="65" infinite="0">
 <tileset firstgid="1" source="bubbles.tsx"/>
 <layer name="layer" width="2" height="2">
  <data encoding="csv">2,3,0,4</data>
 </layer>
</map>)";

// One edit of kGoodMap: the first occurrence of the second field is replaced by the third, and the
// error must contain the fourth. The first field becomes the test's name, so it must be unique and
// made of letters and digits. The replacement is a std::string because some cases build it with
// repeated or base64Data; the other fields point at literals.
struct BrokenMap {
    const char* what;
    const char* from;
    std::string to;
    const char* says;
};

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

class TileMapBrokenMapTest : public TileMapFixture, public ::testing::WithParamInterface<BrokenMap> {};

// The control for the table below: if kGoodMap itself were refused, the broken cases could fail to
// load for a reason other than their edit. It is a plain TEST_F, so it has no parameter and must
// not call GetParam.
TEST_F(TileMapBrokenMapTest, TheUnbrokenMapLoads) {
    EXPECT_TRUE(hx::TileMap::createFromXml(kGoodMap, "broken.tmx"));
    EXPECT_TRUE(errors().empty());
}

TEST_P(TileMapBrokenMapTest, GivesNullAndSaysWhy) {
    std::string xml = kGoodMap;
    const std::size_t at = xml.find(GetParam().from);
    // Stops a case whose text is no longer in kGoodMap, for example after the map was reformatted.
    // Without this, replace would throw std::out_of_range for npos instead of showing which text
    // was not found.
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    xml.replace(at, std::string_view(GetParam().from).size(), GetParam().to);

    EXPECT_FALSE(hx::TileMap::createFromXml(xml, "broken.tmx"));
    ASSERT_EQ(errors().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this requires the
    // message to begin with the name given to createFromXml.
    EXPECT_EQ(errors()[0].rfind("broken.tmx: ", 0), 0u) << errors()[0];
    EXPECT_NE(errors()[0].find(GetParam().says), std::string::npos) << errors()[0];
}

// Base64 payloads of the layer's 4 gids (2, 3, 0, 4) and of damaged versions of them.
constexpr const char* kZlibTrailing = "eJxjYmBgYGaAABYgBgAAZAAKeHg=";
// Four tiles of 4 bytes make 16 bytes. The two FiveTiles payloads are for the cases that expect
// decompression to be refused for going beyond that size.
constexpr const char* kZlibFiveTiles = "eJxjYmBgYGaAABYgZgViAACgAA8=";
constexpr const char* kGzipNoTrailer = "H4sIAAAAAAACA2NiYGBgZoAAFiAGAJEr";
constexpr const char* kZstdTruncated = "KLUv/QRYgQAAAgAAAAMAAAAAAAAABAAAACs=";
constexpr const char* kZstdFiveTiles = "KLUv/QRYoQAAAgAAAAMAAAAAAAAABAAAAAUAAAAnzP87";

// An empty compression leaves the attribute out altogether instead of writing compression="". With
// "zlib" and "AAAA" the result is <data encoding="base64" compression="zlib">AAAA</data>. Neither
// argument is escaped, so they must not hold quotes or markup.
std::string base64Data(const std::string& compression, const std::string& payload) {
    return R"(<data encoding="base64")" + (compression.empty() ? "" : " compression=\"" + compression + "\"") + ">" +
           payload + "</data>";
}

// This text and the two below must match kGoodMap character for character, because the test
// searches for them.
constexpr const char* kData = R"(<data encoding="csv">2,3,0,4</data>)";
// The trailing tilewidth ties the match to the <map> element, as the layer has the same width and
// height. Replacements must put that word back, or the 65 after it loses its attribute name.
constexpr const char* kMapSize = R"(width="2" height="2" tilewidth)";
constexpr const char* kLayerStart = R"(<layer name="layer" width="2" height="2">)";

// Several cases sit right at a limit. Four layers of 1024 x 1024 make exactly 4194304 tiles, and
// the 2 x 2 layer after them goes over; those four have no data, so the total must be checked
// before data is missed. 4294967296 is 2 to the power 32, one more than 32 bits hold. Tile numbers
// in messages count from 1, so the gap in 2,3,,4 is tile 3, while positions such as (0, 0) count
// from 0. The byte 0x21 is the '!' in its payload.
INSTANTIATE_TEST_SUITE_P(
    OnePieceBroken, TileMapBrokenMapTest,
    ::testing::Values(
        BrokenMap{"Isometric", R"(orientation="hexagonal")", R"(orientation="isometric")",
                  R"(orientation="isometric" is not one of orthogonal, hexagonal)"},
        BrokenMap{"NoOrientation", R"(orientation="hexagonal")", "", R"(orientation="" is not one of)"},
        BrokenMap{"StaggerAxis", R"(staggeraxis="y")", R"(staggeraxis="z")", "is not one of x, y"},
        BrokenMap{"StaggerIndex", R"(staggerindex="odd")", R"(staggerindex="1")", "is not one of odd, even"},
        BrokenMap{"NegativeHexSide", R"(hexsidelength="51")", R"(hexsidelength="-1")", "is outside 0 to"},
        BrokenMap{"NegativeWidth", kMapSize, R"(width="-2" height="2" tilewidth)", R"(<map> width="-2" is outside 1 to)"},
        BrokenMap{"WordHeight", kMapSize, R"(width="2" height="two" tilewidth)", R"(height="two" is not a whole number)"},
        BrokenMap{"HeightWithUnit", kMapSize, R"(width="2" height="2px" tilewidth)", "is not a whole number"},
        BrokenMap{"NoWidth", kMapSize, R"(height="2" tilewidth)", "<map> has no width"},
        BrokenMap{"ZeroTileWidth", R"(tilewidth="65")", R"(tilewidth="0")", "is outside 1 to"},
        BrokenMap{"FractionTileHeight", R"(tileheight="65")", R"(tileheight="64.5")", "is not a whole number"},
        BrokenMap{"Infinite", R"(infinite="0")", R"(infinite="1")", "infinite maps are not supported"},
        BrokenMap{"FirstGidZero", R"(firstgid="1")", R"(firstgid="0")", "firstgid=\"0\" is outside 1 to"},
        BrokenMap{"GidBelowEveryTileset", R"(firstgid="1")", R"(firstgid="3")",
                  "the tile at (0, 0) has the gid 2, which belongs to no tileset"},
        BrokenMap{"SameFirstGidTwice", R"(<tileset firstgid="1" source="bubbles.tsx"/>)",
                  repeated(R"(<tileset firstgid="1" source="bubbles.tsx"/>)", 2), "two tilesets start at firstgid 1"},
        BrokenMap{"MissingTileset", "bubbles.tsx", "nowhere.tsx", "cannot read the tileset nowhere.tsx"},
        BrokenMap{"TilesetIsAFolder", "bubbles.tsx", "tiles", "cannot read the tileset tiles"},
        BrokenMap{"AbsoluteTileset", "bubbles.tsx", "/etc/passwd", "tileset /etc/passwd lies outside the resource root"},
        BrokenMap{"TilesetNotXml", "bubbles.tsx", "bad-xml.tmx", "tileset bad-xml.tmx: bad XML"},
        BrokenMap{"TilesetIsAMap", "bubbles.tsx", "level-csv.tmx", "tileset level-csv.tmx: no <tileset> element"},
        BrokenMap{"HugeLayer", kLayerStart, R"(<layer name="layer" width="1024" height="1025">)",
                  "layer \"layer\": the layer of 1024 x 1025 tiles is larger than"},
        BrokenMap{"WideLayer", kLayerStart, R"(<layer name="layer" width="99999999999" height="1">)",
                  R"(width="99999999999" is outside 1 to)"},
        BrokenMap{"TooManyTilesInAllLayers", kLayerStart,
                  repeated(R"(<layer name="big" width="1024" height="1024"/>)", 4) + kLayerStart,
                  "the map's layers hold more than 4194304 tiles together"},
        BrokenMap{"NoData", kData, "", "layer \"layer\": no <data> element"},
        BrokenMap{"CsvShort", kData, R"(<data encoding="csv">2,3,0</data>)", "data holds 3 tiles, the layer has 4"},
        BrokenMap{"CsvLong", kData, R"(<data encoding="csv">2,3,0,4,5</data>)", "data holds more than the layer's 4 tiles"},
        BrokenMap{"CsvEmpty", kData, R"(<data encoding="csv"> </data>)", "data holds 0 tiles, the layer has 4"},
        BrokenMap{"CsvEmptyField", kData, R"(<data encoding="csv">2,3,,4</data>)", R"(tile 3 is not a tile id: "")"},
        BrokenMap{"CsvNegative", kData, R"(<data encoding="csv">2,-3,0,4</data>)", R"(tile 2 is not a tile id: "-3")"},
        BrokenMap{"CsvBeyond32Bits", kData, R"(<data encoding="csv">2,3,0,4294967296</data>)", "tile 4 is not a tile id"},
        BrokenMap{"XmlTilesLong", kData, "<data>" + repeated(R"(<tile gid="2"/>)", 5) + "</data>",
                  "data holds more than the layer's 4 tiles"},
        BrokenMap{"XmlTileWord", kData, R"(<data><tile/><tile/><tile gid="red"/><tile/></data>)", "tile 3 is not a tile id"},
        BrokenMap{"UnknownEncoding", kData, R"(<data encoding="hex">02030004</data>)", R"(encoding "hex" is not supported)"},
        BrokenMap{"CompressedCsv", kData, R"(<data encoding="csv" compression="zlib">2,3,0,4</data>)",
                  R"(compression "zlib" needs base64 encoding)"},
        BrokenMap{"UnknownCompression", kData, base64Data("lzma", "AAAA"), R"(compression "lzma" is not supported)"},
        BrokenMap{"Base64BadByte", kData, base64Data("", "AgAAAAMAAAAAAA!ABAAAAA=="), "base64 data holds the byte 0x21"},
        BrokenMap{"Base64HalfGroup", kData, base64Data("", "AgAAAAMAAAAAAAAABAA"), "middle of a 4-character group"},
        BrokenMap{"Base64AfterPadding", kData, base64Data("", "AgAAAAMAAAAAAAAABA==AAAA"), "goes on after its '=' padding"},
        BrokenMap{"Base64Short", kData, base64Data("", "AgAAAAMAAAAAAAAA"), "data holds 12 bytes, the layer's 4 tiles need 16"},
        BrokenMap{"ZlibNotZlib", kData, base64Data("zlib", "AgAAAAMAAAAAAAAABAAAAA=="), "compressed data is damaged"},
        BrokenMap{"ZlibTrailing", kData, base64Data("zlib", kZlibTrailing), "goes on after the end of its stream"},
        BrokenMap{"ZlibTooMuch", kData, base64Data("zlib", kZlibFiveTiles), "inflates to more than the 16 bytes"},
        BrokenMap{"GzipTruncated", kData, base64Data("gzip", kGzipNoTrailer), "compressed data is truncated"},
        BrokenMap{"ZstdTruncated", kData, base64Data("zstd", kZstdTruncated), "zstd data is damaged or truncated"},
        BrokenMap{"ZstdTooMuch", kData, base64Data("zstd", kZstdFiveTiles), "decompresses to more than the 16 bytes"}),
    [](const auto& param) { return std::string(param.param.what); });

} // namespace

/*
 * Parses a TMX document into geometry, tilesets and layers, refusing it at the first problem by
 * throwing Error. readMap drives the order: geometry first, then the tilesets, sorted by firstgid,
 * then the sizes of all layers, and last their tiles. Layers come after the tilesets because each
 * stored gid is resolved against that sorted list. Attribute helpers check every number they read
 * against a range, so later code can multiply and cast without overflow. Errors raised in a layer
 * or an external tileset are caught and thrown again with its name in front.
 */
#include "engine/tilemap/TmxReader.h"

#include "engine/platform/Files.h"
#include "engine/tilemap/LayerData.h"
#include "engine/tilemap/TmxError.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

namespace hx::tmx {

namespace {

// A level is 11 tiles wide and a few hundred rows at most; these only stop absurd files before
// anything is allocated for them.
constexpr long long kMaxLayerTiles = 1 << 20;
// Room for four layers of the largest size allowed.
constexpr long long kMaxMapTiles = 1 << 22; // all layers together
constexpr int kMaxTilePixels = 4096;
// 0x0FFFFFFF, the largest id left once the flip bits are cleared. It fits an int, so gids can be
// held as int from here on.
constexpr int kMaxGid = static_cast<int>(~kFlipBits);

// Callers must pass a min and max that fit an int, since the result is narrowed after the range
// check.
int intValue(const pugi::xml_node& node, const pugi::xml_attribute& attribute, long long min, long long max) {
    const std::string_view text = attribute.value();
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The entire value must be a number: "12.5" stops at the dot and " 12" at the space, and both
    // fail here.
    if (ec == std::errc::invalid_argument || end != text.data() + text.size())
        fail("<%s> %s=\"%.40s\" is not a whole number", node.name(), attribute.name(), attribute.value());
    // A number too long for long long still has all its digits consumed, so it passes the test
    // above and gets the range message.
    if (ec == std::errc::result_out_of_range || value < min || value > max)
        fail("<%s> %s=\"%.40s\" is outside %lld to %lld", node.name(), attribute.name(), attribute.value(), min, max);
    return static_cast<int>(value);
}

int intAttribute(const pugi::xml_node& node, const char* name, long long min, long long max) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) fail("<%s> has no %s", node.name(), name);
    return intValue(node, attribute, min, max);
}

// The fallback covers only an absent attribute and is not range-checked; one that is present but
// malformed still fails.
int intAttribute(const pugi::xml_node& node, const char* name, long long min, long long max, int fallback) {
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? intValue(node, attribute, min, max) : fallback;
}

// One of a few words; an absent attribute reads as `fallback` when there is one.
template <class T>
T choiceAttribute(const pugi::xml_node& node, const char* name, std::initializer_list<std::pair<std::string_view, T>> choices,
                  std::optional<T> fallback = std::nullopt) {
    const pugi::xml_attribute attribute = node.attribute(name);
    // Without a fallback, an absent attribute goes on with an empty value, matches no word and
    // fails with the list of choices.
    if (!attribute && fallback) return *fallback;
    std::string words;
    for (const auto& [word, value] : choices) {
        if (word == attribute.value()) return value;
        words += (words.empty() ? "" : ", ") + std::string(word);
    }
    fail("<%s> %s=\"%.40s\" is not one of %s", node.name(), name, attribute.value(), words.c_str());
}

void checkArea(const char* what, int width, int height) {
    // Each side may be as large as kMaxLayerTiles, so the product can reach 2^40 and has to be
    // computed in long long.
    if (static_cast<long long>(width) * height > kMaxLayerTiles)
        fail("%s of %d x %d tiles is larger than the %lld tiles allowed", what, width, height, kMaxLayerTiles);
}

void parseXml(pugi::xml_document& document, const std::string& text) {
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) fail("bad XML at byte %td: %s", result.offset, result.description());
}

MapGeometry readGeometry(const pugi::xml_node& map) {
    // An absent attribute reads as 0, so maps that do not mention it are taken as finite.
    if (map.attribute("infinite").as_int() != 0) fail("infinite maps are not supported: give the map a fixed size");
    MapGeometry geometry;
    // The type is spelled out because it cannot be deduced from the nested braces; in the stagger
    // calls below the fallback supplies it.
    geometry.orientation = choiceAttribute<MapOrientation>(
        map, "orientation", {{"orthogonal", MapOrientation::Orthogonal}, {"hexagonal", MapOrientation::Hexagonal}});
    // Other orientations keep the defaults of MapGeometry, and any stagger attributes they carry
    // are not looked at.
    if (geometry.orientation == MapOrientation::Hexagonal) {
        geometry.staggerAxis = choiceAttribute(map, "staggeraxis", {{"x", StaggerAxis::X}, {"y", StaggerAxis::Y}},
                                               std::optional(StaggerAxis::Y));
        geometry.staggerIndex = choiceAttribute(map, "staggerindex", {{"odd", StaggerIndex::Odd}, {"even", StaggerIndex::Even}},
                                                std::optional(StaggerIndex::Odd));
        geometry.hexSideLength = intAttribute(map, "hexsidelength", 0, kMaxTilePixels, 0);
    }
    geometry.width = intAttribute(map, "width", 1, kMaxLayerTiles);
    geometry.height = intAttribute(map, "height", 1, kMaxLayerTiles);
    // Needed besides the limits on each side: 2000 x 2000 passes both of those, but its 4000000
    // tiles exceed 1048576.
    checkArea("the map", geometry.width, geometry.height);
    geometry.tileWidth = intAttribute(map, "tilewidth", 1, kMaxTilePixels);
    geometry.tileHeight = intAttribute(map, "tileheight", 1, kMaxTilePixels);
    return geometry;
}

// `source` as written in the map: relative to the map's folder.
std::string besideMap(const std::string& mapPath, std::string_view source) {
    // A path from the root is kept as written. Otherwise "levels/a.tmx" with "tiles.tsx" gives
    // "levels/tiles.tsx", and a map path without a slash leaves the source unchanged. Any ".."
    // stays in the result for readExternalTileset to have checked.
    if (source.starts_with('/')) return std::string(source);
    const std::size_t slash = mapPath.rfind('/');
    return (slash == std::string::npos ? std::string() : mapPath.substr(0, slash + 1)) + std::string(source);
}

Tileset readTilesetAttributes(const pugi::xml_node& node, int firstGid) {
    return Tileset{node.attribute("name").value(), firstGid, intAttribute(node, "tilecount", 0, kMaxGid, 0)};
}

Tileset readExternalTileset(const std::string& path, int firstGid) {
    const Files& files = Files::instance();
    // The path comes from the map file, so it is checked before the file is touched.
    if (!files.isInsideResourceRoot(path)) fail("the tileset %s lies outside the resource root", path.c_str());
    // Regular files only: reading a folder makes the file stream throw.
    const auto text = files.exists(path) ? files.readText(path) : std::nullopt;
    if (!text) fail("cannot read the tileset %s", path.c_str());
    // Only errors from the tileset's own text are caught here, as the two above already name the
    // path.
    try {
        pugi::xml_document document;
        parseXml(document, *text);
        const pugi::xml_node tileset = document.child("tileset");
        if (!tileset) fail("no <tileset> element");
        return readTilesetAttributes(tileset, firstGid);
    } catch (const Error& error) {
        fail("tileset %s: %s", path.c_str(), error.what());
    }
}

std::vector<Tileset> readTilesets(const pugi::xml_node& map, const std::string& mapPath) {
    std::vector<Tileset> tilesets;
    for (const pugi::xml_node& node : map.children("tileset")) {
        // firstgid is read from the map even for an external tileset, because it depends on the
        // map that uses it; name and tilecount come from the .tsx.
        const int firstGid = intAttribute(node, "firstgid", 1, kMaxGid);
        const pugi::xml_attribute source = node.attribute("source");
        tilesets.push_back(source ? readExternalTileset(besideMap(mapPath, source.value()), firstGid)
                                  : readTilesetAttributes(node, firstGid));
    }
    // File order is not relied on. The duplicate check below needs equal ids side by side, and
    // resolveCell's binary search needs ascending ones.
    std::sort(tilesets.begin(), tilesets.end(), [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
    auto same = std::adjacent_find(tilesets.begin(), tilesets.end(),
                                   [](const Tileset& a, const Tileset& b) { return a.firstGid == b.firstGid; });
    if (same != tilesets.end()) fail("two tilesets start at firstgid %d", same->firstGid);
    return tilesets;
}

// Splits a stored id into the global id and the id within its tileset; x and y serve only the
// error message.
TileLayer::Cell resolveCell(std::uint32_t stored, const std::vector<Tileset>& tilesets, int x, int y) {
    const int gid = static_cast<int>(stored & ~kFlipBits);
    if (gid == 0) return {};
    // Finds the first tileset that starts after gid, so the owner is the one before it. With
    // firstgids 1 and 101, gid 105 finds the end, steps back to 101 and gets tileId 4, while gid
    // 100 finds 101 and steps back to 1 for tileId 99.
    auto after = std::upper_bound(tilesets.begin(), tilesets.end(), gid,
                                  [](int value, const Tileset& tileset) { return value < tileset.firstGid; });
    // Reached when gid lies below the lowest firstgid, or when the map has no tilesets at all.
    if (after == tilesets.begin()) fail("the tile at (%d, %d) has the gid %d, which belongs to no tileset", x, y, gid);
    return {gid, gid - std::prev(after)->firstGid};
}

// Errors inside a layer say which layer.
template <class Read>
auto inLayer(const std::string& name, Read read) {
    try {
        return read();
    } catch (const Error& error) {
        fail("layer \"%.40s\": %s", name.c_str(), error.what());
    }
}

// What is known about a layer before its tiles are read. node is a handle into the parsed
// document, so a header must not outlive it.
struct LayerHeader {
    pugi::xml_node node;
    std::string name;
    int width = 0;
    int height = 0;
    std::size_t count() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
};

LayerHeader readLayerHeader(const pugi::xml_node& node) {
    LayerHeader header{node, node.attribute("name").value()};
    inLayer(header.name, [&] {
        header.width = intAttribute(node, "width", 1, kMaxLayerTiles);
        header.height = intAttribute(node, "height", 1, kMaxLayerTiles);
        checkArea("the layer", header.width, header.height);
    });
    return header;
}

// Every layer's size is checked before any of them is read, so that no file can make the map
// allocate more than kMaxMapTiles cells.
std::vector<LayerHeader> readLayerHeaders(const pugi::xml_node& map) {
    std::vector<LayerHeader> headers;
    long long total = 0;
    for (const pugi::xml_node& node : map.children("layer")) {
        headers.push_back(readLayerHeader(node));
        total += static_cast<long long>(headers.back().count());
        // Tested after every layer, so the sum passes the limit by at most one layer and cannot
        // overflow.
        if (total > kMaxMapTiles) fail("the map's layers hold more than %lld tiles together", kMaxMapTiles);
    }
    return headers;
}

TileLayer readLayer(const LayerHeader& header, const std::vector<Tileset>& tilesets) {
    return inLayer(header.name, [&] {
        const pugi::xml_node data = header.node.child("data");
        if (!data) fail("no <data> element");
        const std::vector<std::uint32_t> stored = readLayerData(data, header.count());
        std::vector<TileLayer::Cell> cells(stored.size());
        // Turns the position in the list into a column and row: at width 11, i = 25 is x 3, y 2.
        for (std::size_t i = 0; i < stored.size(); ++i)
            cells[i] = resolveCell(stored[i], tilesets, static_cast<int>(i % header.width), static_cast<int>(i / header.width));
        return TileLayer(header.name, header.width, header.height, std::move(cells));
    });
}

} // namespace

MapContents readMap(const std::string& xml, const std::string& mapPath) {
    // Has to stay alive until the last layer is read, since the nodes and the attribute text used
    // below point into it.
    pugi::xml_document document;
    parseXml(document, xml);
    const pugi::xml_node map = document.child("map");
    if (!map) fail("no <map> element");
    MapContents contents;
    contents.geometry = readGeometry(map);
    contents.tilesets = readTilesets(map, mapPath);
    // The headers are all collected before the first pass of the loop, so the total size is
    // accepted before any tile is decoded.
    for (const LayerHeader& header : readLayerHeaders(map)) contents.layers.push_back(readLayer(header, contents.tilesets));
    return contents;
}

} // namespace hx::tmx

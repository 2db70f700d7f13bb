/*
 * Reads the tile ids of one layer from its data element, choosing a reader by the encoding
 * attribute. Base64 text is decoded, decompressed if needed and then split into 32-bit ids, while
 * csv and tile elements are parsed one id at a time. Each path ends with a check against the
 * expected count, so a returned vector holds exactly that many ids. The flip bits stay in place
 * for the caller to strip.
 */
#include "engine/tilemap/LayerData.h"

#include "engine/tilemap/Codecs.h"
#include "engine/tilemap/TmxError.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace hx::tmx {

namespace {

// The whole text must be one unsigned decimal number that fits 32 bits: "", "-1", "7x" and
// "4294967296" all fail. index counts from 0, the message from 1.
std::uint32_t parseGid(std::string_view text, std::size_t index) {
    std::uint32_t gid = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), gid);
    if (ec != std::errc() || end != text.data() + text.size())
        fail("tile %zu is not a tile id: \"%.*s\"", index + 1, static_cast<int>(std::min<std::size_t>(text.size(), 40)),
             text.data());
    return gid;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Called before each id is added, so oversized data stops at the first surplus tile instead of
// growing the vector.
void checkRoom(const std::vector<std::uint32_t>& gids, std::size_t count) {
    if (gids.size() >= count) fail("data holds more than the layer's %zu tiles", count);
}

void checkFull(std::size_t found, std::size_t count) {
    if (found != count) fail("data holds %zu tiles, the layer has %zu", found, count);
}

std::vector<std::uint32_t> readCsv(std::string_view text, std::size_t count) {
    std::vector<std::uint32_t> gids;
    gids.reserve(count);
    // Blank text would otherwise be parsed as one empty id; this reports it as 0 tiles.
    if (trimmed(text).empty()) checkFull(0, count);
    for (std::size_t start = 0;;) {
        std::size_t comma = text.find(',', start);
        checkRoom(gids, count);
        // After the last comma, comma is npos and the huge length is clamped to the rest of the
        // text. A trailing comma therefore leaves one more, empty piece, which is refused: "1,2,"
        // fails for a layer of 2 tiles.
        gids.push_back(parseGid(trimmed(text.substr(start, comma - start)), gids.size()));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    checkFull(gids.size(), count);
    return gids;
}

std::vector<std::uint32_t> readTileElements(const pugi::xml_node& data, std::size_t count) {
    std::vector<std::uint32_t> gids;
    gids.reserve(count);
    for (const pugi::xml_node& tile : data.children("tile")) {
        checkRoom(gids, count);
        const pugi::xml_attribute gid = tile.attribute("gid");
        // A tile element without a gid is an empty cell, not an error.
        gids.push_back(gid ? parseGid(gid.value(), gids.size()) : 0);
    }
    checkFull(gids.size(), count);
    return gids;
}

std::vector<std::uint8_t> decompress(std::string_view compression, std::vector<std::uint8_t> bytes, std::size_t size) {
    // Uncompressed bytes pass through with any length, which is why readBase64 checks the size
    // again.
    if (compression.empty()) return bytes;
    if (compression == "zlib" || compression == "gzip") return inflateExactly(bytes, size);
    if (compression == "zstd") return unzstdExactly(bytes, size);
    fail("compression \"%.40s\" is not supported (zlib, gzip or zstd)", compression.data());
}

std::vector<std::uint32_t> readBase64(std::string_view text, std::string_view compression, std::size_t count) {
    const std::size_t size = count * 4;
    const std::vector<std::uint8_t> bytes = decompress(compression, decodeBase64(text), size);
    if (bytes.size() != size) fail("data holds %zu bytes, the layer's %zu tiles need %zu", bytes.size(), count, size);
    std::vector<std::uint32_t> gids(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* b = &bytes[4 * i];
        // Ids are stored low byte first, and assembling them by shifts works on any host byte
        // order. The bytes 05 00 00 80 give 0x80000005: gid 5 with the top flip bit set. Widening
        // first keeps the shift by 24 out of signed int.
        gids[i] = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
    }
    return gids;
}

} // namespace

std::vector<std::uint32_t> readLayerData(const pugi::xml_node& data, std::size_t count) {
    const std::string_view encoding = data.attribute("encoding").value();
    const std::string_view compression = data.attribute("compression").value();
    if (encoding == "base64") return readBase64(data.child_value(), compression, count);
    // Checked after base64 is ruled out, so compressed csv or tile elements are refused rather
    // than read as plain.
    if (!compression.empty()) fail("compression \"%.40s\" needs base64 encoding", compression.data());
    if (encoding == "csv") return readCsv(data.child_value(), count);
    if (encoding.empty()) return readTileElements(data, count);
    fail("encoding \"%.40s\" is not supported (csv or base64)", encoding.data());
}

} // namespace hx::tmx

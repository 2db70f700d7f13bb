#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pugi {
class xml_node;
}

namespace hx::tmx {

// The top 4 bits of a stored gid: horizontal, vertical and diagonal flip, and hexagonal 120°
// rotation.
constexpr std::uint32_t kFlipBits = 0xF0000000u;

// The `count` stored gids (flip bits included) of a layer's <data> element, row after row, in
// any encoding Tiled writes: csv, base64 (plain, zlib, gzip, zstd) or the old <tile gid=…/> list.
// Throws tmx::Error when the data is damaged or holds another number of tiles.
std::vector<std::uint32_t> readLayerData(const pugi::xml_node& data, std::size_t count);

} // namespace hx::tmx

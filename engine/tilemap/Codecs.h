#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The byte codecs of TMX layer data. Each throws tmx::Error on damaged input. The decompressors
// write into a buffer of exactly the size the layer needs, so no input can make them allocate more.
namespace hx::tmx {

// White space anywhere is skipped (Tiled indents the text); other bytes outside the alphabet fail.
std::vector<std::uint8_t> decodeBase64(std::string_view text);

// A zlib or gzip stream (either header is accepted) that must inflate to exactly `size` bytes.
std::vector<std::uint8_t> inflateExactly(std::span<const std::uint8_t> compressed, std::size_t size);

// One or more zstd frames that must decompress to exactly `size` bytes.
std::vector<std::uint8_t> unzstdExactly(std::span<const std::uint8_t> compressed, std::size_t size);

} // namespace hx::tmx

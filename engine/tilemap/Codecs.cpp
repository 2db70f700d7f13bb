/*
 * Turns the text or packed bytes of layer data into raw bytes. decodeBase64 runs first, and its
 * result goes through one of the two decompressors when the data is compressed. Those allocate the
 * expected size up front and report a shorter result, a longer one and broken input as separate
 * errors. Bad input leaves through fail, which throws, so a caller never sees partial output.
 */
#include "engine/tilemap/Codecs.h"

#include "engine/tilemap/TmxError.h"

#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <array>
#include <climits>

namespace hx::tmx {

namespace {

// Both markers lie above 63, the largest digit value, so neither can be mistaken for a digit.
constexpr std::uint8_t kNotBase64 = 0xFF;
constexpr std::uint8_t kPadding = 0xFE;

constexpr std::array<std::uint8_t, 256> base64Values() {
    std::array<std::uint8_t, 256> values{};
    values.fill(kNotBase64);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i) values[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    values['='] = kPadding;
    return values;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

} // namespace

std::vector<std::uint8_t> decodeBase64(std::string_view text) {
    static constexpr auto values = base64Values();
    std::vector<std::uint8_t> bytes;
    // Four characters give at most three bytes, so the vector never grows past this; skipped white
    // space only makes it too large.
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int digits = 0;
    int padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        std::uint8_t value = values[static_cast<unsigned char>(c)];
        if (value == kNotBase64) fail("base64 data holds the byte 0x%02x", static_cast<unsigned char>(c));
        if (value == kPadding) {
            ++padding;
            value = 0;
        } else if (padding > 0) {
            fail("base64 data goes on after its '=' padding");
        }
        // Four 6-bit values fill 24 bits, the first character highest. "TQ==" gives 19, 16, 0 and
        // 0, so group becomes 0x4D0000, and with two '=' only the top byte, 0x4D, is kept.
        group = group << 6 | value;
        if (++digits < 4) continue;
        if (padding > 2) fail("base64 data has more than two '=' in a group");
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
        group = 0;
        digits = 0;
    }
    if (digits != 0) fail("base64 data ends in the middle of a 4-character group");
    return bytes;
}

std::vector<std::uint8_t> inflateExactly(std::span<const std::uint8_t> compressed, std::size_t size) {
    // zlib counts its buffers in unsigned int, so a larger size would be cut by the casts below.
    if (compressed.size() > UINT_MAX || size > UINT_MAX) fail("compressed data is too large");
    std::vector<std::uint8_t> out(size);
    z_stream stream{};
    constexpr int kAnyHeader = 15 + 32; // largest window; detect zlib or gzip
    if (inflateInit2(&stream, kAnyHeader) != Z_OK) fail("zlib cannot start: out of memory");
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    const bool inputLeft = stream.avail_in > 0;
    // Released before any of the checks below can throw, so a refused stream does not leak zlib's
    // state.
    inflateEnd(&stream);

    if (status == Z_STREAM_END) {
        // inflate stops at the end of the first stream, so a second gzip member counts as leftover
        // input too.
        if (inputLeft) fail("compressed data goes on after the end of its stream");
        if (produced != size) fail("data inflates to %zu bytes, the layer needs %zu", produced, size);
        return out;
    }
    if (status == Z_DATA_ERROR || status == Z_NEED_DICT) fail("compressed data is damaged");
    // When inflate stops short of the end, leftover input tells why: none left means the stream
    // was cut off, some left means the output buffer filled first.
    if (!inputLeft) fail("compressed data is truncated (%zu of %zu bytes inflated)", produced, size);
    fail("data inflates to more than the %zu bytes the layer needs", size);
}

std::vector<std::uint8_t> unzstdExactly(std::span<const std::uint8_t> compressed, std::size_t size) {
    std::vector<std::uint8_t> out(size);
    std::size_t produced = ZSTD_decompress(out.data(), out.size(), compressed.data(), compressed.size());
    // The return value is either a byte count or an error code, so it must be tested before it is
    // compared with size.
    if (ZSTD_isError(produced)) {
        if (ZSTD_getErrorCode(produced) == ZSTD_error_dstSize_tooSmall)
            fail("data decompresses to more than the %zu bytes the layer needs", size);
        fail("zstd data is damaged or truncated: %s", ZSTD_getErrorName(produced));
    }
    if (produced != size) fail("data decompresses to %zu bytes, the layer needs %zu", produced, size);
    return out;
}

} // namespace hx::tmx

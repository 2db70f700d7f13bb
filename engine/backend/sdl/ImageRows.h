#pragma once

#include "engine/render/ImageDecoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hx {

// Takes an image's rows as they are decoded, top first, RGBA8 with straight alpha.
class RowConsumer {
public:
    virtual ~RowConsumer() = default;
    // The header: size, and opaque when the file cannot hold transparency. False reads no row.
    virtual bool start(const ImageInfo& info) = 0;
    // One row of info.width pixels, valid during the call. False reads no more.
    virtual bool row(const std::uint8_t* rgba) = 0;
};

enum class RowsRead {
    Done,        // every row was given, or the consumer stopped
    Unsupported, // not a PNG or JPEG read row by row (interlaced, CMYK, another format): nothing given
    Failed,      // damaged: `error` says why; some rows may have been given
};

// Decodes a PNG (not interlaced) or a baseline or progressive JPEG from memory one row at a
// time, holding no more than a row of pixels (with libpng and libjpeg).
RowsRead readRows(const std::vector<std::uint8_t>& bytes, RowConsumer& consumer, std::string& error);

} // namespace hx

#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hx {

// What is known of an image without holding its pixels.
struct ImageInfo {
    int width = 0;
    int height = 0;
    bool opaque = false; // every pixel has full alpha
};

// Turns the bytes of an image file (PNG, JPG) into pixels. The backend installs one into the
// texture cache.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // Nothing, with the reason in `error`, when the bytes are not an image it can read.
    virtual std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, std::string& error) = 0;
    // Gives the rows of the image shrunk to `width` x `height` (each at most its own side), as
    // ImageShrinker does; false, with the reason, when it cannot (some rows may have been given).
    // A decoder that reads row by row never holds the image at all; this one decodes it whole.
    virtual bool decodeRows(const std::vector<std::uint8_t>& bytes, int width, int height, const ImageRows& out,
                            std::string& error);
    // The size and opacity, keeping no pixels.
    virtual std::optional<ImageInfo> inspect(const std::vector<std::uint8_t>& bytes, std::string& error);
};

// Every pixel of `image` has full alpha.
bool isOpaque(const Image& image);

} // namespace hx

#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hx {

// Turns the bytes of an image file (PNG, JPG) into pixels. The backend installs one into the
// texture cache.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // Nothing, with the reason in `error`, when the bytes are not an image it can read.
    virtual std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, std::string& error) = 0;
};

} // namespace hx

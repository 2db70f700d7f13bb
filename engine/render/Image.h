#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace hx {

// Pixels in memory: RGBA8 with straight alpha, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool isValid() const {
        return width > 0 && height > 0 &&
               pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
};

// Takes an image's rows in order, top first: row `y`, the image's width of RGBA8 pixels, valid
// during the call. Images given so are never held whole.
using ImageRows = std::function<void(int y, const std::uint8_t* rgba)>;

} // namespace hx

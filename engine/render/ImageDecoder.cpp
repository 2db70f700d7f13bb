#include "engine/render/ImageDecoder.h"

#include "engine/render/ImageShrinker.h"

#include <algorithm>

namespace hx {

bool ImageDecoder::decodeRows(const std::vector<std::uint8_t>& bytes, int width, int height, const ImageRows& out,
                              std::string& error) {
    std::optional<Image> image = decode(bytes, error);
    if (!image) return false;
    shrinkRows(*image, std::clamp(width, 1, image->width), std::clamp(height, 1, image->height), out);
    return true;
}

std::optional<ImageInfo> ImageDecoder::inspect(const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::optional<Image> image = decode(bytes, error);
    if (!image) return std::nullopt;
    return ImageInfo{image->width, image->height, isOpaque(*image)};
}

bool isOpaque(const Image& image) {
    for (std::size_t alpha = 3; alpha < image.pixels.size(); alpha += 4)
        if (image.pixels[alpha] != 255) return false;
    return true;
}

} // namespace hx

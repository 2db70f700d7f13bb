#include "engine/render/ImageDecoder.h"

#include "engine/render/ImageShrinker.h"

namespace hx {

std::optional<Image> ImageDecoder::decodeAt(const std::vector<std::uint8_t>& bytes, int width, int height,
                                            std::string& error) {
    std::optional<Image> image = decode(bytes, error);
    if (!image || (image->width == width && image->height == height)) return image;
    return shrinkImage(*image, width, height);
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

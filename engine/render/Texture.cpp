#include "engine/render/Texture.h"

#include "engine/platform/Log.h"
#include "engine/render/ImageShrinker.h"

namespace hx {

Texture* Texture::create(Image image, std::string name) {
    return makeRef<Texture>(std::move(image), std::move(name));
}

Texture* Texture::createDecoded(const ImageInfo& info, std::string name, Decode decode) {
    return makeRef<Texture>(info, std::move(name), std::move(decode));
}

bool Texture::init(Image image, std::string name) {
    name_ = std::move(name);
    return setImage(std::move(image));
}

bool Texture::init(const ImageInfo& info, std::string name, Decode decode) {
    if (info.width <= 0 || info.height <= 0 || !decode) return false;
    name_ = std::move(name);
    image_ = {info.width, info.height, {}};
    opaque_ = info.opaque;
    decode_ = std::move(decode);
    version_ = 1;
    return true;
}

bool Texture::setImage(Image image) {
    if (!image.isValid()) return false;
    image_ = std::move(image);
    decode_ = nullptr; // the file no longer holds these pixels
    opaque_ = hx::isOpaque(image_);
    ++version_;
    return true;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (holdsPixels() || !decode_) return image_.pixels;
    image_.pixels = decodeAt(image_.width, image_.height).pixels;
    return image_.pixels;
}

Image Texture::pixelsAt(int width, int height) const {
    if (holdsPixels() || !decode_) return shrinkImage(image_, width, height);
    return decodeAt(width, height);
}

Image Texture::decodeAt(int width, int height) const {
    std::optional<Image> again = decode_(width, height);
    if (again && again->isValid() && again->width == width && again->height == height) return std::move(*again);
    // Decoded at its own size: shrunk here.
    if (again && again->isValid() && again->width == image_.width && again->height == image_.height)
        return shrinkImage(*again, width, height);
    log::error("Texture", "cannot decode %s again: its pixels are lost", name_.c_str());
    return {};
}

void Texture::releasePixels() const {
    if (decode_) std::vector<std::uint8_t>().swap(image_.pixels);
}

} // namespace hx

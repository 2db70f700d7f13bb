#include "engine/render/Texture.h"

#include "engine/platform/Log.h"

namespace hx {

Texture* Texture::create(Image image, std::string name) {
    return makeRef<Texture>(std::move(image), std::move(name));
}

bool Texture::init(Image image, std::string name) {
    name_ = std::move(name);
    return setImage(std::move(image));
}

bool Texture::setImage(Image image) {
    if (!image.isValid()) return false;
    image_ = std::move(image);
    decode_ = nullptr; // the file no longer holds these pixels
    opaque_ = true;
    for (std::size_t alpha = 3; alpha < image_.pixels.size() && opaque_; alpha += 4) opaque_ = image_.pixels[alpha] == 255;
    ++version_;
    return true;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (holdsPixels() || !decode_) return image_.pixels;
    std::optional<Image> again = decode_();
    if (again && again->width == image_.width && again->height == image_.height && again->isValid())
        image_.pixels = std::move(again->pixels);
    else
        log::error("Texture", "cannot decode %s again: its pixels are lost", name_.c_str());
    return image_.pixels;
}

void Texture::releasePixels() const {
    if (decode_) std::vector<std::uint8_t>().swap(image_.pixels);
}

} // namespace hx

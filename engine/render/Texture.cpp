#include "engine/render/Texture.h"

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
    opaque_ = true;
    for (std::size_t alpha = 3; alpha < image_.pixels.size() && opaque_; alpha += 4) opaque_ = image_.pixels[alpha] == 255;
    ++version_;
    return true;
}

} // namespace hx

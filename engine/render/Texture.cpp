#include "engine/render/Texture.h"

#include "engine/platform/Log.h"
#include "engine/render/ImageShrinker.h"

#include <algorithm>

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
    std::vector<std::uint8_t> again(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height) * 4);
    const std::size_t stride = static_cast<std::size_t>(image_.width) * 4;
    if (rowsAt(image_.width, image_.height, [&](int y, const std::uint8_t* rgba) {
            std::copy(rgba, rgba + stride, &again[static_cast<std::size_t>(y) * stride]);
        }))
        image_.pixels = std::move(again);
    return image_.pixels;
}

bool Texture::rowsAt(int width, int height, const ImageRows& out) const {
    if (holdsPixels() || !decode_) {
        shrinkRows(image_, width, height, out);
        return image_.isValid();
    }
    if (decode_(width, height, out)) return true;
    log::error("Texture", "cannot decode %s again: its pixels are lost", name_.c_str());
    return false;
}

void Texture::releasePixels() const {
    if (decode_) std::vector<std::uint8_t>().swap(image_.pixels);
}

} // namespace hx

#include "engine/render/TextureCache.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace hx {

namespace {
constexpr const char* kTag = "TextureCache";
}

TextureCache& TextureCache::instance() {
    static auto* cache = new TextureCache();
    return *cache;
}

std::unique_ptr<ImageDecoder> TextureCache::setDecoder(std::unique_ptr<ImageDecoder> decoder) {
    std::swap(decoder, decoder_);
    return decoder;
}

Texture* TextureCache::load(const std::string& path) {
    if (auto found = textures_.find(path); found != textures_.end()) return found->second.get();
    if (failed_.count(path)) return nullptr;
    Texture* texture = decode(path);
    if (!texture) {
        failed_.insert(path);
        return nullptr;
    }
    textures_.emplace(path, texture);
    return texture;
}

Texture* TextureCache::decode(const std::string& path) {
    std::optional<Image> image = decodeImage(path);
    if (!image) return nullptr;
    Texture* texture = Texture::create(std::move(*image), path);
    if (!texture) {
        log::error(kTag, "cannot decode image %s: the image is empty", path.c_str());
        return nullptr;
    }
    texture->setDecode([this, path] { return decodeImage(path); });
    // Decoded here for the size and opacity only: an image loaded with its sheet but never drawn
    // holds no pixels, and a drawn one is held by its renderer's upload alone.
    texture->releasePixels();
    return texture;
}

std::optional<Image> TextureCache::decodeImage(const std::string& path) {
    if (!decoder_) {
        log::error(kTag, "no image decoder installed, cannot load %s", path.c_str());
        return std::nullopt;
    }
    auto bytes = Files::instance().read(path);
    if (!bytes) {
        log::error(kTag, "missing image %s", path.c_str());
        return std::nullopt;
    }
    std::string error;
    auto image = decoder_->decode(*bytes, error);
    if (!image) log::error(kTag, "cannot decode image %s: %s", path.c_str(), error.c_str());
    return image;
}

void TextureCache::remove(const std::string& path) {
    textures_.erase(path);
    failed_.erase(path);
}

void TextureCache::clear() {
    textures_.clear();
    failed_.clear();
}

} // namespace hx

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
    std::optional<std::vector<std::uint8_t>> bytes = read(path);
    if (!bytes) return nullptr;
    std::string error;
    std::optional<ImageInfo> info = decoder_->inspect(*bytes, error);
    if (!info) {
        log::error(kTag, "cannot decode image %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    // Only the size and opacity are kept: an image loaded with its sheet but never drawn holds no
    // pixels, and a drawn one is held by its renderer's upload alone, decoded at the upload's size.
    Texture* texture = Texture::createDecoded(*info, path, [this, path](int width, int height, const ImageRows& out) {
        return decodeRows(path, width, height, out);
    });
    if (!texture) log::error(kTag, "cannot decode image %s: the image is empty", path.c_str());
    return texture;
}

std::optional<std::vector<std::uint8_t>> TextureCache::read(const std::string& path) const {
    if (!decoder_) {
        log::error(kTag, "no image decoder installed, cannot load %s", path.c_str());
        return std::nullopt;
    }
    auto bytes = Files::instance().read(path);
    if (!bytes) log::error(kTag, "missing image %s", path.c_str());
    return bytes;
}

bool TextureCache::decodeRows(const std::string& path, int width, int height, const ImageRows& out) {
    auto bytes = read(path);
    if (!bytes) return false;
    std::string error;
    if (decoder_->decodeRows(*bytes, width, height, out, error)) return true;
    log::error(kTag, "cannot decode image %s: %s", path.c_str(), error.c_str());
    return false;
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

#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace hx {

// The textures of resource images, decoded once and shared by every node that shows them.
class TextureCache {
public:
    static TextureCache& instance();

    // Installs the decoder images are read with (the backend's); returns the one it replaces.
    std::unique_ptr<ImageDecoder> setDecoder(std::unique_ptr<ImageDecoder> decoder);
    bool hasDecoder() const { return static_cast<bool>(decoder_); }

    // The texture of the image at resource path `path`, kept until removed. Null when the file is
    // missing or unreadable: that is logged once per path and not retried. The texture can decode
    // its file again, so it may let its pixels go once uploaded (Texture::releasePixels).
    Texture* load(const std::string& path);
    void remove(const std::string& path);
    // Drops every texture and forgets the paths that failed.
    void clear();

private:
    TextureCache() = default;
    Texture* decode(const std::string& path);
    std::optional<std::vector<std::uint8_t>> read(const std::string& path) const;
    bool decodeRows(const std::string& path, int width, int height, const ImageRows& out);

    std::unique_ptr<ImageDecoder> decoder_;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::set<std::string> failed_;
};

} // namespace hx

#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/ImageDecoder.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hx {

// An image the drawing layer can show; `version` grows whenever its pixels change, so uploaded
// copies know when to refresh. A texture that can decode its image again (a resource image) may
// let its pixels go once a renderer holds them, and brings them back when they are asked for (a
// screenshot's renderer uploading it too), so an image is held once, not twice.
class Texture : public Ref {
public:
    // Gives the pixels again, shrunk to `width` x `height` (at most the image's own size); false
    // when they cannot be had.
    using Decode = std::function<bool(int width, int height, const ImageRows& out)>;

    // Null when `image` is empty or inconsistent.
    static Texture* create(Image image, std::string name = {});
    // A texture that holds no pixels until asked for them; null when `info` has no size.
    static Texture* createDecoded(const ImageInfo& info, std::string name, Decode decode);
    bool init(Image image, std::string name);
    bool init(const ImageInfo& info, std::string name, Decode decode);

    // The resource path it was loaded from, or a description for textures made in code.
    const std::string& name() const { return name_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    // Decodes the image again when its pixels were released; empty (logged) when that fails.
    const std::vector<std::uint8_t>& pixels() const;
    // Gives the rows of the image at `width` x `height` (at most its own size), shrunk as
    // ImageShrinker does and kept nowhere: a released texture decodes them straight at that
    // size. False (logged) when its pixels cannot be had.
    bool rowsAt(int width, int height, const ImageRows& out) const;
    std::uint64_t version() const { return version_; }
    // Every pixel has full alpha (photos, backgrounds): renderers may copy instead of blending.
    bool isOpaque() const { return opaque_; }
    // Replaces the pixels (the size may change); false and unchanged when `image` is invalid.
    bool setImage(Image image);
    // How the same pixels are decoded again; without it releasePixels() keeps them.
    void setDecode(Decode decode) { decode_ = std::move(decode); }
    // Frees the pixels (the size, opacity and version stay) if they can be decoded again.
    void releasePixels() const;
    bool holdsPixels() const { return !image_.pixels.empty(); }

private:
    mutable Image image_;
    Decode decode_;
    std::string name_;
    std::uint64_t version_ = 0;
    bool opaque_ = false;
};

} // namespace hx

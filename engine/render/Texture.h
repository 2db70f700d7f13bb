#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hx {

// An image the drawing layer can show. Its pixels stay in memory so any renderer (the window's,
// the software one for screenshots) can upload them; `version` grows whenever they change, so
// uploaded copies know when to refresh.
class Texture : public Ref {
public:
    // Null when `image` is empty or inconsistent.
    static Texture* create(Image image, std::string name = {});
    bool init(Image image, std::string name);

    // The resource path it was loaded from, or a description for textures made in code.
    const std::string& name() const { return name_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const std::vector<std::uint8_t>& pixels() const { return image_.pixels; }
    std::uint64_t version() const { return version_; }
    // Every pixel has full alpha (photos, backgrounds): renderers may copy instead of blending.
    bool isOpaque() const { return opaque_; }
    // Replaces the pixels (the size may change); false and unchanged when `image` is invalid.
    bool setImage(Image image);

private:
    Image image_;
    std::string name_;
    std::uint64_t version_ = 0;
    bool opaque_ = false;
};

} // namespace hx

#pragma once

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <string>

namespace hx {

class DrawList;

// A picture a widget shows, named either as an image file (a resource path) or as a frame of
// the sprite-frame cache. Copies share the picture.
class WidgetImage {
public:
    // False, keeping what was shown, when there is no such file or frame (logged by the caches).
    bool load(const std::string& name, bool fromFrame);
    bool empty() const { return !frame_; }
    const std::string& name() const { return name_; }
    bool isFrame() const { return fromFrame_; }
    // The picture's size in design units, before any stretching.
    Size size() const { return frame_ ? frame_->originalSize() : Size{}; }

    // Draws the picture stretched over the local rectangle (0, 0, area), only its left
    // `fraction` (0 to 1) of that width.
    void draw(DrawList& list, const Affine& world, Size area, Color4 color, float fraction = 1) const;

private:
    RefPtr<SpriteFrame> frame_;
    std::string name_;
    bool fromFrame_ = false;
};

} // namespace hx

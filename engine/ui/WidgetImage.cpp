#include "engine/ui/WidgetImage.h"

#include "engine/render/DrawList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace hx {

bool WidgetImage::load(const std::string& name, bool fromFrame) {
    SpriteFrame* frame = nullptr;
    if (fromFrame) {
        frame = SpriteFrameCache::instance().getFrame(name);
    } else if (Texture* texture = TextureCache::instance().load(name)) {
        frame = SpriteFrame::create(texture);
    }
    if (!frame) return false;
    frame_ = frame;
    name_ = name;
    fromFrame_ = fromFrame;
    return true;
}

void WidgetImage::draw(DrawList& list, const Affine& world, Size area, Color4 color, float fraction) const {
    Size original = size();
    if (!frame_ || color.a == 0 || original.width <= 0 || original.height <= 0) return;
    if (area.width <= 0 || area.height <= 0) return;
    float sx = area.width / original.width, sy = area.height / original.height;
    Rect pixels = frame_->rect();
    Vec2 offset = frame_->offset();
    // A trimmed frame covers only part of its original size: scale that part with the whole.
    Rect local{offset.x * sx, offset.y * sy, pixels.size.width * sx, pixels.size.height * sy};
    float cut = std::clamp(fraction, 0.0f, 1.0f) * area.width;
    if (local.maxX() > cut) {
        float kept = cut - local.minX();
        if (kept <= 0) return;
        pixels.size.width *= kept / local.size.width;
        local.size.width = kept;
    }
    list.addImage(world, local, frame_->texture(), pixels, color);
}

} // namespace hx

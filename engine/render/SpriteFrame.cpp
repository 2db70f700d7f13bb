#include "engine/render/SpriteFrame.h"

namespace hx {

SpriteFrame* SpriteFrame::create(Texture* texture) {
    if (!texture) return nullptr;
    auto size = Size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return create(texture, {0, 0, size.width, size.height});
}

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect) { return create(texture, rect, {}, rect.size); }

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, Vec2 offset, Size originalSize) {
    return makeRef<SpriteFrame>(texture, rect, offset, originalSize);
}

bool SpriteFrame::init(Texture* texture, Rect rect, Vec2 offset, Size originalSize) {
    if (!texture || rect.size.width <= 0 || rect.size.height <= 0) return false;
    if (rect.minX() < 0 || rect.minY() < 0 || rect.maxX() > static_cast<float>(texture->width()) ||
        rect.maxY() > static_cast<float>(texture->height()))
        return false;
    texture_ = texture;
    rect_ = rect;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

} // namespace hx

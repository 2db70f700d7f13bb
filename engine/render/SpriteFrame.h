#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace hx {

// A picture inside a texture. `rect` is in texture pixels with its origin at the top left, as
// images are stored. A frame trimmed of transparent borders keeps the size it had before
// (`originalSize`, what sprites take as content size) and where its pixels sit inside it
// (`offset`: the lower-left corner of the drawn part, in design units, y up).
class SpriteFrame : public Ref {
public:
    // The whole texture.
    static SpriteFrame* create(Texture* texture);
    static SpriteFrame* create(Texture* texture, Rect rect);
    static SpriteFrame* create(Texture* texture, Rect rect, Vec2 offset, Size originalSize);
    // Fails without a texture or when `rect` is empty or reaches outside it.
    bool init(Texture* texture, Rect rect, Vec2 offset, Size originalSize);

    Texture* texture() const { return texture_.get(); }
    Rect rect() const { return rect_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace hx

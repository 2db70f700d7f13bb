/*
 * Shows one picture in the widget's colour and the opacity handed to draw, stretched over the
 * content size, which each successful load resets to the picture's own.
 */
#include "engine/ui/ImageView.h"

#include "engine/core/Inspection.h"

namespace hx {

ImageView* ImageView::create() { return makeRef<ImageView>(); }

ImageView* ImageView::create(const std::string& name, bool fromFrame) { return makeRef<ImageView>(name, fromFrame); }

bool ImageView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool ImageView::init(const std::string& name, bool fromFrame) { return init() && loadTexture(name, fromFrame); }

bool ImageView::loadTexture(const std::string& name, bool fromFrame) {
    // A failed load returns before the size is touched, so the old size stays with the old
    // picture.
    if (!image_.load(name, fromFrame)) return false;
    setContentSize(image_.size());
    return true;
}

void ImageView::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    Color3 color = drawColor();
    image_.draw(list, world, getContentSize(), {color.r, color.g, color.b, opacity});
}

void ImageView::describe(Inspection& out) const {
    Widget::describe(out);
    out.add("image", image_.name());
}

// The cast is unchecked: the source must be an ImageView.
void ImageView::copyLooksFrom(const Widget& source) { image_ = static_cast<const ImageView&>(source).image_; }

} // namespace hx

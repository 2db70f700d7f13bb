#include "engine/platform/View.h"

#include <algorithm>

namespace hx {

View* View::create(const std::string& title, Size frameSize) { return makeRef<View>(title, frameSize); }

bool View::init(const std::string& title, Size frameSize) {
    if (frameSize.width <= 0 || frameSize.height <= 0) return false;
    title_ = title;
    frame_ = frameSize;
    design_ = frameSize;
    fit();
    return true;
}

void View::setFrameSize(Size frame) {
    if (frame.width <= 0 || frame.height <= 0) return;
    frame_ = frame;
    fit();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (width <= 0 || height <= 0) return;
    design_ = {width, height};
    fit();
}

void View::fit() {
    scale_ = std::min(frame_.width / design_.width, frame_.height / design_.height);
    offset_ = {(frame_.width - design_.width * scale_) / 2, (frame_.height - design_.height * scale_) / 2};
}

Vec2 View::frameToDesign(Vec2 pixel) const {
    return {(pixel.x - offset_.x) / scale_, design_.height - (pixel.y - offset_.y) / scale_};
}

} // namespace hx

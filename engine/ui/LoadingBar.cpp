/*
 * Draws one picture up to a fraction of its extent, given as a percent from 0 to 100. Loading a
 * picture sets the content size, and setPercent keeps the value in range so that draw can divide
 * it without further checks.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/core/Inspection.h"

#include <algorithm>

namespace hx {

LoadingBar* LoadingBar::create() { return makeRef<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& name, bool fromFrame, float percent) {
    return makeRef<LoadingBar>(name, fromFrame, percent);
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool LoadingBar::init(const std::string& name, bool fromFrame, float percent) {
    // The percent is applied after a successful load; on failure it keeps its initial value.
    if (!init() || !loadTexture(name, fromFrame)) return false;
    setPercent(percent);
    return true;
}

bool LoadingBar::loadTexture(const std::string& name, bool fromFrame) {
    if (!image_.load(name, fromFrame)) return false;
    setContentSize(image_.size());
    return true;
}

// 130 becomes 100 and -5 becomes 0.
void LoadingBar::setPercent(float percent) {
    // NaN fails both comparisons of a clamp; it reads as an empty bar.
    percent_ = percent >= 0 ? std::min(percent, 100.0f) : 0.0f;
}

void LoadingBar::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    // An empty bar adds nothing to the draw list.
    if (percent_ <= 0) return;
    Color3 color = drawColor();
    // 25 percent is passed on as 0.25.
    image_.draw(list, world, getContentSize(), {color.r, color.g, color.b, opacity}, percent_ / 100);
}

void LoadingBar::describe(Inspection& out) const {
    Widget::describe(out);
    out.add("image", image_.name());
    out.add("percent", percent_);
}

void LoadingBar::copyLooksFrom(const Widget& source) {
    // Unchecked, so the source must be a LoadingBar.
    const auto& bar = static_cast<const LoadingBar&>(source);
    image_ = bar.image_;
    percent_ = bar.percent_;
}

} // namespace hx

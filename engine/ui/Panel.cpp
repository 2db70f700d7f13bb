#include "engine/ui/Panel.h"

#include "engine/render/DrawList.h"

namespace hx {

Panel* Panel::create() { return makeRef<Panel>(); }

void Panel::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    Size size = getContentSize();
    if (background_ != Background::Solid || size.width <= 0 || size.height <= 0) return;
    auto alpha = static_cast<std::uint8_t>(backgroundOpacity_ * opacity / 255);
    if (alpha == 0) return;
    list.addRect(world, {0, 0, size.width, size.height},
                 {backgroundColor_.r, backgroundColor_.g, backgroundColor_.b, alpha});
}

void Panel::copyLooksFrom(const Widget& source) {
    const auto& panel = static_cast<const Panel&>(source);
    background_ = panel.background_;
    backgroundColor_ = panel.backgroundColor_;
    backgroundOpacity_ = panel.backgroundOpacity_;
}

} // namespace hx

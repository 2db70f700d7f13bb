#include "engine/render/ColorRect.h"

#include "engine/render/DrawList.h"

namespace hx {

ColorRect* ColorRect::create(Color3 color, Size size, std::uint8_t opacity) {
    return makeRef<ColorRect>(color, size, opacity);
}

bool ColorRect::init(Color3 color, Size size, std::uint8_t opacity) {
    if (!Node::init()) return false;
    setColor(color);
    setContentSize(size);
    setOpacity(opacity);
    return true;
}

void ColorRect::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    Size size = getContentSize();
    if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
    Color3 color = getColor();
    list.addRect(world, {0, 0, size.width, size.height}, {color.r, color.g, color.b, opacity});
}

} // namespace hx

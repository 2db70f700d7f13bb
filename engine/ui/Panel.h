#pragma once

#include "engine/ui/Widget.h"

#include <cstdint>

namespace hx {

// A container widget of a set content size that can paint a solid background (dialog dims,
// toasts, menu backdrops). The background's own opacity is multiplied by the node's.
class Panel : public Widget {
public:
    enum class Background { None, Solid };

    static Panel* create();
    const char* typeName() const override { return "Panel"; }

    void setBackgroundType(Background type) { background_ = type; }
    Background getBackgroundType() const { return background_; }
    void setBackgroundColor(Color3 color) { backgroundColor_ = color; }
    Color3 getBackgroundColor() const { return backgroundColor_; }
    void setBackgroundOpacity(std::uint8_t opacity) { backgroundOpacity_ = opacity; }
    std::uint8_t getBackgroundOpacity() const { return backgroundOpacity_; }

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) override;

protected:
    Widget* createEmpty() const override { return create(); }
    void copyLooksFrom(const Widget& source) override;

private:
    Background background_ = Background::None;
    Color3 backgroundColor_;
    std::uint8_t backgroundOpacity_ = 255;
};

} // namespace hx

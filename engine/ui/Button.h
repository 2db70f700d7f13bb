#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <string>

namespace hx {

// A touchable picture with an optional title. It shows its pressed picture while a touch is
// down on it, and its disabled picture (or its normal one greyed) while it is not bright.
// Touch starts enabled. The content size is the normal picture's.
class Button : public Widget {
public:
    static Button* create();
    // Null when a named picture cannot be loaded; empty names leave that look out.
    static Button* create(const std::string& normal, const std::string& pressed = {},
                          const std::string& disabled = {}, bool fromFrame = false);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled, bool fromFrame);
    const char* typeName() const override { return "Button"; }

    // Each false, keeping that look, when the picture cannot be loaded.
    bool loadTextureNormal(const std::string& name, bool fromFrame = false);
    bool loadTexturePressed(const std::string& name, bool fromFrame = false);
    bool loadTextureDisabled(const std::string& name, bool fromFrame = false);
    const WidgetImage& getNormalImage() const { return normal_; }

    // The title is drawn centred on the button in the game's font.
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(Color3 color);
    Color3 getTitleColor() const { return titleColor_; }

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) override;
    void describe(Inspection& out) const override;

protected:
    Widget* createEmpty() const override { return create(); }
    void copyLooksFrom(const Widget& source) override;

private:
    const WidgetImage& currentImage() const;
    void drawTitle(DrawList& list, const Affine& world, std::uint8_t opacity);

    WidgetImage normal_;
    WidgetImage pressed_;
    WidgetImage disabled_;
    RefPtr<Label> title_; // made with the first title text
    float titleFontSize_ = 24;
    Color3 titleColor_;
};

} // namespace hx

#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <string>

namespace hx {

// A widget that shows one picture, an image file or a sprite frame, stretched over its content
// size. Loading a picture sets the content size to the picture's.
class ImageView : public Widget {
public:
    static ImageView* create();
    // Null when the picture cannot be loaded.
    static ImageView* create(const std::string& name, bool fromFrame = false);
    bool init() override;
    bool init(const std::string& name, bool fromFrame);
    const char* typeName() const override { return "ImageView"; }

    // False, keeping the current picture, when there is no such file or frame.
    bool loadTexture(const std::string& name, bool fromFrame = false);
    const WidgetImage& getImage() const { return image_; }

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) override;
    void describe(Inspection& out) const override;

protected:
    Widget* createEmpty() const override { return create(); }
    void copyLooksFrom(const Widget& source) override;

private:
    WidgetImage image_;
};

} // namespace hx

#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <string>

namespace hx {

// A progress bar: shows the left `percent` of its picture, filling left to right. The content
// size is the picture's.
class LoadingBar : public Widget {
public:
    static LoadingBar* create();
    // Null when the picture cannot be loaded.
    static LoadingBar* create(const std::string& name, bool fromFrame = false, float percent = 100);
    bool init() override;
    bool init(const std::string& name, bool fromFrame, float percent);
    const char* typeName() const override { return "LoadingBar"; }

    // False, keeping the current picture, when there is no such file or frame.
    bool loadTexture(const std::string& name, bool fromFrame = false);
    const WidgetImage& getImage() const { return image_; }
    // Clamped to 0 to 100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) override;
    void describe(Inspection& out) const override;

protected:
    Widget* createEmpty() const override { return create(); }
    void copyLooksFrom(const Widget& source) override;

private:
    WidgetImage image_;
    float percent_ = 100;
};

} // namespace hx

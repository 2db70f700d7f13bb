#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>

namespace hx {

enum class ResolutionPolicy { FixedWidth };

// The window or screen the game draws into: its frame in pixels and the design resolution the
// game lays out in. The frame is shown scaled to fit, centred, with bars where aspects differ.
class View : public Ref {
public:
    static View* create(const std::string& title, Size frameSize);
    bool init(const std::string& title, Size frameSize);

    const std::string& getTitle() const { return title_; }
    Size getFrameSize() const { return frame_; }
    // The backend reports a new window size; the design resolution stays as it was set.
    void setFrameSize(Size frame);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {}; }

    // Pixels per design unit, and the frame's offset of the drawn area (the bars).
    float getScale() const { return scale_; }
    Vec2 getViewportOffset() const { return offset_; }
    // A window point (pixels, y down) to design units (y up).
    Vec2 frameToDesign(Vec2 pixel) const;

private:
    void fit();

    std::string title_;
    Size frame_;
    Size design_;
    float scale_ = 1;
    Vec2 offset_;
};

} // namespace hx

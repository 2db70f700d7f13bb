#pragma once

#include "engine/backend/sdl/SdlCanvas.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDiff.h"
#include "engine/render/Image.h"

#include <optional>

#include <memory>
#include <string>

struct SDL_Surface;

namespace hx {

class Node;
class View;

// A frame drawn by SDL's software renderer onto a surface in memory: no window or display is
// needed, and it draws exactly what the window's renderer draws. Keep one to draw many frames:
// its textures are uploaded once.
class SoftwareScreenshot {
public:
    // `frameSize` in pixels; check isValid().
    explicit SoftwareScreenshot(Size frameSize);
    ~SoftwareScreenshot();
    SoftwareScreenshot(const SoftwareScreenshot&) = delete;
    SoftwareScreenshot& operator=(const SoftwareScreenshot&) = delete;

    bool isValid() const { return canvas_ != nullptr; }
    // Draws what `scene` shows (it may be null: all black), mapped as `view` fits the frame.
    void render(Node* scene, const View& view);
    // The same picture, drawing only where it differs from the last one drawn (the window's way);
    // whole when the view fits the frame differently.
    void renderChanges(Node* scene, const View& view);
    // The frame drawn so far; nothing when there is none.
    std::optional<Image> pixels() const;
    // False, with the reason in `why` and a log line, unless every byte reached the file.
    bool savePng(const std::string& path, std::string& why) const;

private:
    // How a view maps design units to the frame.
    struct Fit {
        Size frame, design;
        Vec2 offset;
        float scale = 0;
        bool operator==(const Fit&) const = default;
    };

    void draw(Node* scene, const View& view, bool changesOnly);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    DrawList list_;
    DrawList shown_;
    FrameDiff diff_;
    Fit shownFit_;
};

} // namespace hx

#pragma once

#include "engine/backend/sdl/SdlCanvas.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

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
    // False, with the reason in `why` and a log line, unless every byte reached the file.
    bool savePng(const std::string& path, std::string& why) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    DrawList list_;
};

} // namespace hx

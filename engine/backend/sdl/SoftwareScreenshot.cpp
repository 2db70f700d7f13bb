#include "engine/backend/sdl/SoftwareScreenshot.h"

#include "engine/platform/Log.h"
#include "engine/render/SceneRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace hx {

namespace {
constexpr const char* kTag = "SoftwareScreenshot";
// An opaque frame: the software renderer clears and blends onto it faster than onto one with alpha.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGB888;
} // namespace

SoftwareScreenshot::SoftwareScreenshot(Size frameSize) {
    auto width = static_cast<int>(frameSize.width), height = static_cast<int>(frameSize.height);
    if (width > 0 && height > 0) surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFrameFormat);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_)
        canvas_ = std::make_unique<SdlCanvas>(renderer_);
    else
        log::error(kTag, "cannot make a %d x %d software frame: %s", width, height, SDL_GetError());
}

SoftwareScreenshot::~SoftwareScreenshot() {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareScreenshot::render(Node* scene, const View& view) {
    if (!canvas_) return;
    buildDrawList(scene, list_);
    canvas_->draw(list_, view);
    SDL_RenderPresent(renderer_);
}

bool SoftwareScreenshot::savePng(const std::string& path) const {
    if (!surface_) {
        log::error(kTag, "no frame to save as %s", path.c_str());
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        log::error(kTag, "cannot write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

} // namespace hx

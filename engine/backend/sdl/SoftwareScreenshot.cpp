#include "engine/backend/sdl/SoftwareScreenshot.h"

#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/platform/Log.h"
#include "engine/platform/View.h"
#include "engine/render/SceneRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace hx {

namespace {
constexpr const char* kTag = "SoftwareScreenshot";
// An opaque frame: the software renderer clears and blends onto it faster than onto one with alpha.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGB888;

using Bytes = std::vector<unsigned char>;

size_t SDLCALL appendBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* out = static_cast<Bytes*>(stream->hidden.unknown.data1);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}

// The PNG is encoded in memory and written by writeAll: SDL_image's own file writer ignores a
// failed close, so a full disk would pass for a saved picture.
bool encodePng(SDL_Surface* surface, Bytes& png, std::string& why) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        why = SDL_GetError();
        return false;
    }
    stream->write = appendBytes;
    stream->hidden.unknown.data1 = &png;
    bool encoded = IMG_SavePNG_RW(surface, stream, 0) == 0;
    SDL_FreeRW(stream);
    if (!encoded) why = IMG_GetError();
    return encoded;
}

// Every byte written and the file closed (and synced, where the file can be) or an error.
bool writeAll(const std::string& path, const Bytes& bytes, std::string& why) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    for (std::size_t done = 0; done < bytes.size() && why.empty();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n == 0) why = "nothing more could be written";
        else if (errno != EINTR) why = std::strerror(errno);
    }
    if (why.empty() && ::fsync(fd) != 0 && errno != EINVAL) why = std::strerror(errno); // EINVAL: not a file
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    return why.empty();
}

// A picture that was not fully written is not left behind as if it were one.
void removePartial(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}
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

void SoftwareScreenshot::render(Node* scene, const View& view) { draw(scene, view, false); }

void SoftwareScreenshot::renderChanges(Node* scene, const View& view) { draw(scene, view, true); }

void SoftwareScreenshot::draw(Node* scene, const View& view, bool changesOnly) {
    if (!canvas_) return;
    Size design = view.getDesignResolutionSize();
    list_.setClip({0, 0, design.width, design.height});
    buildDrawList(scene, list_);
    Fit fit{view.getFrameSize(), design, view.getViewportOffset(), view.getScale()};
    if (changesOnly && fit == shownFit_)
        canvas_->redraw(list_, view, diff_.changedAreas(list_, shown_));
    else
        canvas_->draw(list_, view);
    SDL_RenderPresent(renderer_);
    std::swap(list_, shown_);
    shown_.keepVersions();
    shownFit_ = fit;
}

std::optional<Image> SoftwareScreenshot::pixels() const {
    std::string ignored;
    return surface_ ? imageFromSurface(surface_, ignored) : std::nullopt;
}

bool SoftwareScreenshot::savePng(const std::string& path, std::string& why) const {
    Bytes png;
    if (!surface_) why = "no frame to save";
    else if (encodePng(surface_, png, why) && writeAll(path, png, why)) return true;
    else removePartial(path);
    log::error(kTag, "cannot write %s: %s", path.c_str(), why.c_str());
    return false;
}

} // namespace hx

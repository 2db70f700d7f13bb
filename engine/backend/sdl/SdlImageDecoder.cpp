#include "engine/backend/sdl/SdlImageDecoder.h"

#include "engine/backend/sdl/ImageRows.h"
#include "engine/render/ImageShrinker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace hx {

namespace {
// The rows into an image of the asked size: copied, or shrunk as they come.
class ImageRowsInto : public RowConsumer {
public:
    ImageRowsInto(int width, int height) : width_(width), height_(height) {}

    bool start(const ImageInfo& info) override {
        width_ = std::clamp(width_, 1, info.width);
        height_ = std::clamp(height_, 1, info.height);
        if (width_ != info.width || height_ != info.height) {
            shrinker_.emplace(info.width, info.height, width_, height_);
            return true;
        }
        image_ = {info.width, info.height, {}};
        image_.pixels.resize(static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 4);
        return true;
    }

    bool row(const std::uint8_t* rgba) override {
        if (shrinker_) {
            shrinker_->addRow(rgba);
            return true;
        }
        std::size_t stride = static_cast<std::size_t>(width_) * 4;
        std::memcpy(&image_.pixels[static_cast<std::size_t>(rows_++) * stride], rgba, stride);
        return rows_ < height_;
    }

    std::optional<Image> finish() {
        Image image = shrinker_ ? shrinker_->finish() : std::move(image_);
        if (!image.isValid() || (!shrinker_ && rows_ < height_)) return std::nullopt;
        return image;
    }

private:
    int width_, height_;
    int rows_ = 0;
    std::optional<ImageShrinker> shrinker_;
    Image image_;
};

// The header, then rows only until a pixel that is not opaque shows.
class OpacityRows : public RowConsumer {
public:
    bool start(const ImageInfo& info) override {
        info_ = info;
        info_.opaque = true;
        return !info.opaque;
    }
    bool row(const std::uint8_t* rgba) override {
        for (int x = 0; x < info_.width && info_.opaque; ++x) info_.opaque = rgba[x * 4 + 3] == 255;
        return info_.opaque;
    }
    const ImageInfo& info() const { return info_; }

private:
    ImageInfo info_;
};
} // namespace

SdlImageDecoder::SdlImageDecoder() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

std::optional<Image> SdlImageDecoder::decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
    constexpr int kOwnSize = std::numeric_limits<int>::max(); // clamped to the image's own
    return decodeAt(bytes, kOwnSize, kOwnSize, error);
}

std::optional<Image> SdlImageDecoder::decodeAt(const std::vector<std::uint8_t>& bytes, int width, int height,
                                               std::string& error) {
    ImageRowsInto into(width, height);
    switch (readRows(bytes, into, error)) {
    case RowsRead::Done:
        if (auto image = into.finish()) return image;
        error = "the image has no pixels";
        return std::nullopt;
    case RowsRead::Failed: return std::nullopt;
    case RowsRead::Unsupported: break;
    }
    auto image = decodeWhole(bytes, error);
    if (!image) return std::nullopt;
    width = std::clamp(width, 1, image->width);
    height = std::clamp(height, 1, image->height);
    if (width == image->width && height == image->height) return image;
    return shrinkImage(*image, width, height);
}

std::optional<ImageInfo> SdlImageDecoder::inspect(const std::vector<std::uint8_t>& bytes, std::string& error) {
    OpacityRows opacity;
    switch (readRows(bytes, opacity, error)) {
    case RowsRead::Done: return opacity.info();
    case RowsRead::Failed: return std::nullopt;
    case RowsRead::Unsupported: break;
    }
    return ImageDecoder::inspect(bytes, error);
}

std::optional<Image> SdlImageDecoder::decodeWhole(const std::vector<std::uint8_t>& bytes, std::string& error) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        error = IMG_GetError();
        return std::nullopt;
    }
    auto image = imageFromSurface(surface, error);
    SDL_FreeSurface(surface);
    return image;
}

namespace {
// Converted straight into the image's pixels, with no copy of the surface in between (the peak
// of a large sheet's decoding is its surface and its pixels, not three images).
std::optional<Image> convertPixels(SDL_Surface* surface, std::string& error) {
    Image image;
    image.width = surface->w;
    image.height = surface->h;
    image.pixels.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4);
    SDL_LockSurface(surface);
    int converted = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                                      SDL_PIXELFORMAT_RGBA32, image.pixels.data(), surface->w * 4);
    SDL_UnlockSurface(surface);
    if (converted == 0) return image;
    error = SDL_GetError();
    return std::nullopt;
}
} // namespace

std::optional<Image> imageFromSurface(SDL_Surface* surface, std::string& error) {
    // Palettes and colour keys need SDL's surface conversion; plain pixel formats convert directly.
    if (!SDL_ISPIXELFORMAT_INDEXED(surface->format->format) && !SDL_HasColorKey(surface))
        return convertPixels(surface, error);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    auto image = convertPixels(rgba, error);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace hx

/*
 * Turns encoded image bytes into tightly packed RGBA8 pixels: a whole image, rows at an asked
 * size, or only the size and whether all is opaque. Each public call hands readRows its own
 * RowConsumer and branches on the answer: Done takes the consumer's result, Failed gives up, and
 * Unsupported falls back to another way of decoding. A consumer's start must run before its first
 * row, and finish after the last one tells whether enough rows came. Surfaces from the fallback
 * end in imageFromSurface, which leaves the surface for its caller to free.
 */
#include "engine/backend/sdl/SdlImageDecoder.h"

#include "engine/backend/sdl/ImageRows.h"
#include "engine/render/ImageShrinker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace hx {

namespace {
// The rows at the asked size: as they come, or shrunk.
class RowsAtSize : public RowConsumer {
public:
    RowsAtSize(int width, int height, const ImageRows& out) : width_(width), height_(height), out_(out) {}

    bool start(const ImageInfo& info) override {
        // The asked size can only shrink the image: for a file 1024 wide, 4000 becomes 1024 and 0
        // becomes 1. The shrinker exists only if a side really changes; otherwise rows pass
        // straight through.
        width_ = std::clamp(width_, 1, info.width);
        height_ = std::clamp(height_, 1, info.height);
        if (width_ != info.width || height_ != info.height)
            shrinker_.emplace(info.width, info.height, width_, height_, out_);
        return true;
    }

    bool row(const std::uint8_t* rgba) override {
        if (shrinker_)
            shrinker_->addRow(rgba);
        else
            out_(rows_, rgba);
        ++rows_;
        return true;
    }

    // Every row was given.
    bool finish() { return shrinker_ ? shrinker_->finish() : rows_ == height_; }

private:
    int width_, height_;
    // A reference, so the caller's callback must outlive this object.
    const ImageRows& out_;
    int rows_ = 0;
    std::optional<ImageShrinker> shrinker_;
};

// The rows into an image of the file's own size.
class WholeImage : public RowConsumer {
public:
    bool start(const ImageInfo& info) override {
        image_ = {info.width, info.height, {}};
        // Widened before multiplying: 40000 x 20000 x 4 is 3.2 billion, more than a 32-bit int
        // holds.
        image_.pixels.resize(static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 4);
        return true;
    }
    bool row(const std::uint8_t* rgba) override {
        std::size_t stride = static_cast<std::size_t>(image_.width) * 4;
        // Rows come top to bottom without an index, so the count places them: in an image 100
        // wide, row 3 starts at byte 1200. No more than `height` rows may come, as the buffer has
        // no room beyond them.
        std::memcpy(&image_.pixels[static_cast<std::size_t>(rows_++) * stride], rgba, stride);
        return true;
    }
    std::optional<Image> finish() {
        // Too few rows means part of the buffer was never filled, so no image is given. The pixels
        // are moved out below, so this works once.
        if (rows_ != image_.height || !image_.isValid()) return std::nullopt;
        return std::move(image_);
    }

private:
    Image image_;
    int rows_ = 0;
};

// The header, then rows only until a pixel that is not opaque shows.
class OpacityRows : public RowConsumer {
public:
    bool start(const ImageInfo& info) override {
        info_ = info;
        // Assumed opaque until a row disproves it. If the header already says so, returning false
        // asks for no rows and the assumption stands.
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
    WholeImage whole;
    switch (readRows(bytes, whole, error)) {
    case RowsRead::Done:
        if (auto image = whole.finish()) return image;
        error = "the image has no pixels";
        return std::nullopt;
    case RowsRead::Failed: return std::nullopt;
    case RowsRead::Unsupported: break;
    }
    return decodeWhole(bytes, error);
}

// False may come after some rows already went to `out`: at the file's own size each is passed on
// at once, and a short count shows only in finish. The caller must then discard what it received.
bool SdlImageDecoder::decodeRows(const std::vector<std::uint8_t>& bytes, int width, int height, const ImageRows& out,
                                 std::string& error) {
    RowsAtSize rows(width, height, out);
    switch (readRows(bytes, rows, error)) {
    case RowsRead::Done:
        if (rows.finish()) return true;
        error = "the image has no pixels";
        return false;
    case RowsRead::Failed: return false;
    case RowsRead::Unsupported: break;
    }
    auto image = decodeWhole(bytes, error);
    if (!image) return false;
    // The same clamping as in RowsAtSize, so both paths give the same size; here the real size is
    // known only after decoding.
    shrinkRows(*image, std::clamp(width, 1, image->width), std::clamp(height, 1, image->height), out);
    return true;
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
    // The stream reads `bytes` in place, without a copy, and the 1 makes IMG_Load_RW close it even
    // on failure. Empty input gives no stream and ends in the error below.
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
    // SDL allows access to the pixels of some surfaces, such as RLE ones, only while they are
    // locked.
    SDL_LockSurface(surface);
    // The source steps by its own pitch, which may include padding; the target steps by exactly
    // width x 4, as Image rows have none. RGBA32 means the bytes R, G, B, A in memory order on any
    // endianness.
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
    // This turns palette indices into colours and the keyed colour into transparency, which
    // SDL_ConvertPixels cannot do from a format alone. It costs one more surface in memory until
    // the free below.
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

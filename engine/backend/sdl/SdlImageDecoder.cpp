#include "engine/backend/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

namespace hx {

SdlImageDecoder::SdlImageDecoder() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

std::optional<Image> SdlImageDecoder::decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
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

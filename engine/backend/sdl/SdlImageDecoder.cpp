#include "engine/backend/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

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

std::optional<Image> imageFromSurface(SDL_Surface* surface, std::string& error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace hx

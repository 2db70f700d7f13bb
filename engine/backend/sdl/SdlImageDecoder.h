#pragma once

#include "engine/render/ImageDecoder.h"

struct SDL_Surface;

namespace hx {

// Decodes PNG and JPG files with SDL_image.
class SdlImageDecoder : public ImageDecoder {
public:
    SdlImageDecoder();
    std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, std::string& error) override;
};

// The pixels of any SDL surface as RGBA8; nothing (with SDL's reason in `error`) when it cannot be converted.
std::optional<Image> imageFromSurface(SDL_Surface* surface, std::string& error);

} // namespace hx

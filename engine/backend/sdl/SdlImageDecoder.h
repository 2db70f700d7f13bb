#pragma once

#include "engine/render/ImageDecoder.h"

struct SDL_Surface;

namespace hx {

// Decodes PNG and JPG files row by row (ImageRows.h), so decodeRows never holds the image; what
// cannot be read so (an interlaced PNG, another format) is decoded whole by SDL_image.
class SdlImageDecoder : public ImageDecoder {
public:
    SdlImageDecoder();
    std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, std::string& error) override;
    bool decodeRows(const std::vector<std::uint8_t>& bytes, int width, int height, const ImageRows& out,
                    std::string& error) override;
    std::optional<ImageInfo> inspect(const std::vector<std::uint8_t>& bytes, std::string& error) override;

private:
    std::optional<Image> decodeWhole(const std::vector<std::uint8_t>& bytes, std::string& error);
};

// The pixels of any SDL surface as RGBA8; nothing (with SDL's reason in `error`) when it cannot be converted.
std::optional<Image> imageFromSurface(SDL_Surface* surface, std::string& error);

} // namespace hx

#pragma once

#include "engine/render/Image.h"

#include <memory>
#include <optional>
#include <string>

namespace hx {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float fontSize = 24; // design units
    bool bold = false;
    // Lines are broken to fit this width (design units); 0 keeps the text on one line, except
    // where it has line breaks of its own.
    float maxWidth = 0;
    TextAlign align = TextAlign::Left; // of the lines within the text's block
    constexpr bool operator==(const TextStyle&) const = default;
};

// Draws UTF-8 text into an image: white, with the glyphs' coverage in alpha, one pixel per
// design unit, so labels tint it with their colour. The backend installs one.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // Nothing when the text cannot be drawn (empty text included); the rasterizer logs why.
    virtual std::optional<Image> rasterize(const std::string& text, const TextStyle& style) = 0;

    // The one labels use; null until a backend installs one.
    static TextRasterizer* current();
    // Returns the one it replaces.
    static std::unique_ptr<TextRasterizer> install(std::unique_ptr<TextRasterizer> rasterizer);
};

} // namespace hx

/*
 * Draws a text in white onto a transparent image with SDL_ttf, using one font for the whole text.
 * rasterize asks fontFor, which decodes the text to code points and tries bold or regular, then
 * the fallbacks, until a font has every glyph. open keeps one font per file and size in fonts_,
 * which owns them until the destructor closes them, before TTF_Quit.
 */
#include "engine/backend/sdl/SdlTextRasterizer.h"

#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace hx {

namespace {
constexpr const char* kTag = "SdlTextRasterizer";

// How many continuation bytes follow a UTF-8 lead byte; -1 for a byte that cannot lead.
int continuationBytes(unsigned char lead) {
    if (lead < 0x80) return 0;
    // The leading 1 bits give the length: 0xC3 is 110 00011, and shifted by 5 it is 6, so one byte
    // follows.
    if ((lead >> 5) == 0x6) return 1;
    if ((lead >> 4) == 0xE) return 2;
    if ((lead >> 3) == 0x1E) return 3;
    // Stray continuation bytes (10xxxxxx) and 0xF8 upwards.
    return -1;
}

// The code points of UTF-8 text; a broken sequence counts as U+FFFD.
std::vector<Uint32> codePoints(const std::string& text) {
    std::vector<Uint32> out;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        int extra = continuationBytes(lead);
        // The mask strips the length bits. For C3 A9, 0xC3 & 0x3F is 3, and the loop makes (3 <<
        // 6) | 0x29 = 0xE9, the letter é.
        Uint32 point = lead & (0x7F >> std::max(extra, 0));
        std::size_t next = i + 1;
        for (int k = 0; k < extra && next < text.size() && (static_cast<unsigned char>(text[next]) >> 6) == 0x2; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[next++]) & 0x3F);
        // The loop stops at a byte that does not continue the sequence, and that byte starts the
        // next one: E4 41 gives U+FFFD and then A. At least one byte is used each round, so the
        // scan ends.
        if (extra < 0 || next - i != static_cast<std::size_t>(extra) + 1) point = 0xFFFD;
        out.push_back(point);
        i = next;
    }
    return out;
}

bool hasAllGlyphs(TTF_Font* font, const std::vector<Uint32>& points) {
    // Control characters such as newlines need no glyph and must not push a text to a fallback.
    return std::all_of(points.begin(), points.end(),
                       [font](Uint32 p) { return p < 0x20 || TTF_GlyphIsProvided32(font, p); });
}

int wrappedAlign(TextAlign align) {
    switch (align) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}
} // namespace

SdlTextRasterizer::SdlTextRasterizer(FontFiles files) : files_(std::move(files)) {
    ready_ = TTF_Init() == 0;
    if (!ready_) log::error(kTag, "SDL_ttf cannot start: %s", TTF_GetError());
}

SdlTextRasterizer::~SdlTextRasterizer() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

TTF_Font* SdlTextRasterizer::open(const std::string& file, int size) {
    auto key = std::make_pair(file, size);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font && reported_.insert(file).second) log::error(kTag, "cannot open font %s: %s", file.c_str(), TTF_GetError());
    // A failure is kept as null too, so the same file and size is not tried on each text.
    fonts_[key] = font;
    return font;
}

TTF_Font* SdlTextRasterizer::fontFor(const std::string& text, const TextStyle& style) {
    // SDL_ttf takes whole sizes: 17.5 becomes 18, and 0.3 rounds to 0 and is raised to 1.
    int size = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    TTF_Font* main = style.bold ? open(files_.bold, size) : nullptr;
    if (!main) main = open(files_.regular, size);
    if (!main) return nullptr;
    auto points = codePoints(text);
    if (hasAllGlyphs(main, points)) return main;
    for (const std::string& file : files_.fallbacks) {
        std::error_code ignored;
        // A fallback that is not installed is skipped here, before open would log it as an error.
        if (!std::filesystem::exists(file, ignored)) continue;
        TTF_Font* fallback = open(file, size);
        if (fallback && hasAllGlyphs(fallback, points)) return fallback;
    }
    return main;
}

std::optional<Image> SdlTextRasterizer::rasterize(const std::string& text, const TextStyle& style) {
    if (!ready_ || text.empty()) return std::nullopt;
    TTF_Font* font = fontFor(text, style);
    if (!font) return std::nullopt;
    // Set for each text, because the cached font is shared and keeps the alignment of its last
    // use.
    TTF_SetFontWrappedAlign(font, wrappedAlign(style.align));
    // Zero or less means no width limit, so lines break only at newlines. Fractions are cut: 199.9
    // wraps at 199.
    auto wrap = static_cast<Uint32>(std::max(0.0f, style.maxWidth));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    std::string error = surface ? "" : TTF_GetError();
    auto image = surface ? imageFromSurface(surface, error) : std::nullopt;
    if (surface) SDL_FreeSurface(surface);
    if (!image) log::warn(kTag, "cannot draw \"%s\": %s", text.c_str(), error.c_str());
    return image;
}

} // namespace hx

#pragma once

#include "engine/render/TextRasterizer.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace hx {

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Tried in turn for a text with characters the main font lacks (Chinese); when none has them
    // all, the main font draws them as boxes.
    std::vector<std::string> fallbacks = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                          "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
};

// Draws text with SDL_ttf.
class SdlTextRasterizer : public TextRasterizer {
public:
    explicit SdlTextRasterizer(FontFiles files = {});
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    std::optional<Image> rasterize(const std::string& text, const TextStyle& style) override;

private:
    TTF_Font* fontFor(const std::string& text, const TextStyle& style);
    // Opened on first use and kept; null (reported once) when the file cannot be opened.
    TTF_Font* open(const std::string& file, int size);

    FontFiles files_;
    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
};

} // namespace hx

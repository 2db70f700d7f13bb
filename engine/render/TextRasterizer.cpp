#include "engine/render/TextRasterizer.h"

namespace hx {

namespace {
std::unique_ptr<TextRasterizer>& installed() {
    static auto* rasterizer = new std::unique_ptr<TextRasterizer>();
    return *rasterizer;
}
} // namespace

TextRasterizer* TextRasterizer::current() { return installed().get(); }

std::unique_ptr<TextRasterizer> TextRasterizer::install(std::unique_ptr<TextRasterizer> rasterizer) {
    std::swap(rasterizer, installed());
    return rasterizer;
}

} // namespace hx

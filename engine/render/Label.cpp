#include "engine/render/Label.h"

#include "engine/render/ImageShrinker.h"

#include "engine/core/Inspection.h"
#include "engine/platform/Log.h"
#include "engine/render/DrawList.h"

namespace hx {

Label* Label::create(const std::string& text, float fontSize, bool bold) {
    return makeRef<Label>(text, fontSize, bold);
}

bool Label::init(const std::string& text, float fontSize, bool bold) {
    if (!Node::init() || fontSize <= 0) return false;
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    style_.fontSize = fontSize;
    style_.bold = bold;
    rasterize();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rasterize();
}

void Label::setFontSize(float size) {
    TextStyle style = style_;
    if (size > 0) style.fontSize = size;
    setStyle(style);
}

void Label::setBold(bool bold) {
    TextStyle style = style_;
    style.bold = bold;
    setStyle(style);
}

void Label::setMaxWidth(float width) {
    TextStyle style = style_;
    style.maxWidth = width > 0 ? width : 0;
    setStyle(style);
}

void Label::setAlignment(TextAlign align) {
    TextStyle style = style_;
    style.align = align;
    setStyle(style);
}

void Label::setStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    rasterize();
}

namespace {
std::optional<Image> drawText(const std::string& text, const TextStyle& style) {
    if (text.empty()) return std::nullopt;
    TextRasterizer* rasterizer = TextRasterizer::current();
    if (!rasterizer) {
        static bool reported = false;
        if (!reported) log::error("Label", "no text rasterizer installed: labels show nothing");
        reported = true;
        return std::nullopt;
    }
    auto image = rasterizer->rasterize(text, style);
    if (image && !image->isValid()) return std::nullopt;
    return image;
}
} // namespace

void Label::rasterize() {
    auto image = drawText(text_, style_);
    if (!image) {
        texture_.reset();
        setContentSize({});
        return;
    }
    setContentSize({static_cast<float>(image->width), static_cast<float>(image->height)});
    // Updating the texture in place keeps what renderers uploaded and only bumps its version.
    if (texture_)
        texture_->setImage(std::move(*image));
    else
        texture_ = Texture::create(std::move(*image), "label");
    // Drawn again when asked, so the renderer's upload alone holds the text's pixels.
    texture_->setDecode([text = text_, style = style_](int width, int height, const ImageRows& out) {
        auto drawn = drawText(text, style);
        if (drawn) shrinkRows(*drawn, width, height, out);
        return drawn.has_value();
    });
}

void Label::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    if (!texture_ || opacity == 0) return;
    Size size = getContentSize();
    Color3 color = getColor();
    list.addImage(world, {0, 0, size.width, size.height}, texture_.get(), {0, 0, size.width, size.height},
                  {color.r, color.g, color.b, opacity});
}

void Label::describe(Inspection& out) const {
    Node::describe(out);
    out.add("text", text_);
}

} // namespace hx

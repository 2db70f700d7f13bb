#include "engine/render/TextAtlas.h"

#include "engine/core/Inspection.h"
#include "engine/platform/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"

namespace hx {

TextAtlas* TextAtlas::create(const std::string& text, const std::string& stripFile, float cellWidth,
                             float cellHeight, char firstChar) {
    return makeRef<TextAtlas>(text, stripFile, cellWidth, cellHeight, firstChar);
}

bool TextAtlas::init(const std::string& text, const std::string& stripFile, float cellWidth, float cellHeight,
                     char firstChar) {
    if (!Node::init() || cellWidth <= 0 || cellHeight <= 0) return false;
    setAnchorPoint({0.5f, 0.5f});
    stripFile_ = stripFile;
    strip_ = TextureCache::instance().load(stripFile);
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    firstChar_ = firstChar;
    setString(text);
    return true;
}

void TextAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize({cellWidth_ * static_cast<float>(text_.size()), cellHeight_});
}

bool TextAtlas::cellOf(char c, Rect& cell) const {
    int index = static_cast<unsigned char>(c) - static_cast<unsigned char>(firstChar_);
    int columns = static_cast<int>(static_cast<float>(strip_->width()) / cellWidth_);
    int rows = static_cast<int>(static_cast<float>(strip_->height()) / cellHeight_);
    if (index < 0 || columns == 0 || index >= columns * rows) return false;
    cell = {static_cast<float>(index % columns) * cellWidth_, static_cast<float>(index / columns) * cellHeight_,
            cellWidth_, cellHeight_};
    return true;
}

void TextAtlas::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    if (!strip_ || opacity == 0) return;
    Color3 tint = getColor();
    for (std::size_t i = 0; i < text_.size(); ++i) {
        Rect cell;
        if (!cellOf(text_[i], cell)) {
            if (!reportedMissingGlyph_)
                log::warn("TextAtlas", "%s has no glyph for '%c' (text \"%s\")", stripFile_.c_str(), text_[i],
                          text_.c_str());
            reportedMissingGlyph_ = true;
            continue;
        }
        Rect local{static_cast<float>(i) * cellWidth_, 0, cellWidth_, cellHeight_};
        list.addImage(world, local, strip_.get(), cell, {tint.r, tint.g, tint.b, opacity});
    }
}

void TextAtlas::describe(Inspection& out) const {
    Node::describe(out);
    out.add("text", text_);
}

} // namespace hx

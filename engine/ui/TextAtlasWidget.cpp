#include "engine/ui/TextAtlasWidget.h"

#include "engine/core/Inspection.h"

namespace hx {

TextAtlasWidget* TextAtlasWidget::create(const std::string& text, const std::string& stripFile, float cellWidth,
                                         float cellHeight, char firstChar) {
    return makeRef<TextAtlasWidget>(text, stripFile, cellWidth, cellHeight, firstChar);
}

bool TextAtlasWidget::init(const std::string& text, const std::string& stripFile, float cellWidth,
                           float cellHeight, char firstChar) {
    if (!Widget::init()) return false;
    atlas_ = TextAtlas::create(text, stripFile, cellWidth, cellHeight, firstChar);
    if (!atlas_) return false;
    stripFile_ = stripFile;
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    firstChar_ = firstChar;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(atlas_->getContentSize());
    return true;
}

void TextAtlasWidget::setString(const std::string& text) {
    atlas_->setString(text);
    setContentSize(atlas_->getContentSize());
}

void TextAtlasWidget::setColor(Color3 color) {
    Widget::setColor(color);
    atlas_->setColor(color);
}

void TextAtlasWidget::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    atlas_->draw(list, world, opacity);
}

void TextAtlasWidget::describe(Inspection& out) const {
    Widget::describe(out);
    out.add("text", getString());
    out.add("image", stripFile_);
}

Widget* TextAtlasWidget::createEmpty() const {
    return create({}, stripFile_, cellWidth_, cellHeight_, firstChar_);
}

void TextAtlasWidget::copyLooksFrom(const Widget& source) {
    setString(static_cast<const TextAtlasWidget&>(source).getString());
}

} // namespace hx

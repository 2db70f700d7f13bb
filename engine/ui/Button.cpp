/*
 * A clickable widget made of up to three pictures and an optional title. Its state picks the
 * picture at draw time, and the title is drawn over it, centred. The title label is created only
 * when there is text to show, so font size and colour are also kept as members and applied when it
 * appears. The normal picture sets the button's size; the other two do not.
 */
#include "engine/ui/Button.h"

#include "engine/core/Inspection.h"

namespace hx {

Button* Button::create() { return makeRef<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       bool fromFrame) {
    return makeRef<Button>(normal, pressed, disabled, fromFrame);
}

bool Button::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  bool fromFrame) {
    // The normal picture is required. An empty name for either of the others skips it, and
    // currentImage then falls back.
    if (!init() || !loadTextureNormal(normal, fromFrame)) return false;
    return (pressed.empty() || loadTexturePressed(pressed, fromFrame)) &&
           (disabled.empty() || loadTextureDisabled(disabled, fromFrame));
}

bool Button::loadTextureNormal(const std::string& name, bool fromFrame) {
    if (!normal_.load(name, fromFrame)) return false;
    setContentSize(normal_.size());
    return true;
}

bool Button::loadTexturePressed(const std::string& name, bool fromFrame) { return pressed_.load(name, fromFrame); }

bool Button::loadTextureDisabled(const std::string& name, bool fromFrame) { return disabled_.load(name, fromFrame); }

void Button::setTitleText(const std::string& text) {
    if (title_) {
        title_->setString(text);
    } else if (!text.empty()) {
        title_ = Label::create(text, titleFontSize_);
        if (title_) title_->setColor(titleColor_);
    }
}

const std::string& Button::getTitleText() const {
    // The result is a reference, so without a label it needs a string that outlives the call.
    static const std::string none;
    return title_ ? title_->getString() : none;
}

void Button::setTitleFontSize(float size) {
    // Sizes of zero or less are ignored and the previous one stays.
    if (size <= 0) return;
    titleFontSize_ = size;
    if (title_) title_->setFontSize(size);
}

void Button::setTitleColor(Color3 color) {
    titleColor_ = color;
    if (title_) title_->setColor(color);
}

// Disabled is tested before highlighted, so it wins when both hold. A state without a picture of
// its own falls through to the next test, ending at the normal one.
const WidgetImage& Button::currentImage() const {
    if (!isBright() && !disabled_.empty()) return disabled_;
    if (isHighlighted() && !pressed_.empty()) return pressed_;
    return normal_;
}

void Button::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    // Held by reference because the next statement compares its address with disabled_ to tell
    // which picture was chosen.
    const WidgetImage& image = currentImage();
    // A disabled picture is the dimmed look itself; the normal one is greyed instead.
    Color3 color = &image == &disabled_ ? getColor() : drawColor();
    image.draw(list, world, getContentSize(), {color.r, color.g, color.b, opacity});
    drawTitle(list, world, opacity);
}

void Button::drawTitle(DrawList& list, const Affine& world, std::uint8_t opacity) {
    if (!title_) return;
    Size size = getContentSize(), text = title_->getContentSize();
    // Shifts the text by half of the space left over: a 100 x 30 title on a 200 x 80 button moves
    // by (50, 25). Text larger than the button gives a negative shift and sticks out evenly on
    // both sides.
    Affine centred{1, 0, 0, 1, (size.width - text.width) * 0.5f, (size.height - text.height) * 0.5f};
    title_->draw(list, world * centred, opacity);
}

void Button::describe(Inspection& out) const {
    Widget::describe(out);
    out.add("image", normal_.name());
    out.add("text", getTitleText());
}

void Button::copyLooksFrom(const Widget& source) {
    // The cast is unchecked, so source must really be a Button.
    const auto& button = static_cast<const Button&>(source);
    normal_ = button.normal_;
    pressed_ = button.pressed_;
    disabled_ = button.disabled_;
    titleFontSize_ = button.titleFontSize_;
    titleColor_ = button.titleColor_;
    // Comes last because a label created here takes the font size and colour copied just above.
    setTitleText(button.getTitleText());
}

} // namespace hx

#include "engine/backend/desktop/HostCard.h"

#include "engine/core/Director.h"
#include "engine/render/Label.h"
#include "engine/ui/ImageView.h"

namespace hx {

namespace {
constexpr Color3 kWhite{255, 255, 255};
constexpr Color3 kMuted{170, 190, 220};
constexpr Color3 kAdBackground{24, 42, 84};
constexpr float kButtonTitleSize = 40;
} // namespace

bool HostCard::initCard(std::uint8_t backdropOpacity) {
    if (!Panel::init()) return false;
    setContentSize(Director::instance().getWinSize());
    setBackgroundType(Background::Solid);
    setBackgroundColor({0, 0, 0});
    setBackgroundOpacity(backdropOpacity);
    // The backdrop takes every touch that misses the card's buttons.
    setTouchEnabled(true);
    keys_ = KeyListener::create();
    keys_->onKeyReleased = [this](KeyCode key, InputEvent*) {
        if (key == KeyCode::Back) back();
    };
    keys_->onKeyPressed = [this](KeyCode key, InputEvent*) { focus_.handle(key); };
    scheduleUpdate();
    return true;
}

void HostCard::onEnter() {
    Panel::onEnter();
    Director::instance().input().addKeyListener(keys_.get(), this);
}

void HostCard::update(float) {
    if (finished_) return;
    ++frames_;
    tick(frames_);
}

void HostCard::end(bool completed) {
    if (finished_) return;
    finished_ = true;
    RefPtr<HostCard> keepAlive(this);
    removeFromParent();
    if (ended_) ended_(completed);
}

Label* HostCard::addLabel(Node* parent, const std::string& text, float size, Vec2 at, Color3 color, float maxWidth) {
    Label* label = Label::create(text, size, true);
    if (!label) return nullptr;
    label->setColor(color);
    if (maxWidth > 0) {
        label->setMaxWidth(maxWidth);
        label->setAlignment(TextAlign::Center);
    }
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

Button* HostCard::addButton(Node* parent, const std::string& colour, const std::string& title, Vec2 at,
                            std::function<void()> onTap) {
    Button* button = Button::create("GameUI/btn_" + colour + ".png", "", "GameUI/btn_" + colour + "_dim.png");
    if (!button) return nullptr;
    button->setTitleFontSize(kButtonTitleSize);
    button->setTitleColor(kWhite);
    button->setTitleText(title);
    button->setName(title);
    button->setPosition(at);
    auto press = [button, onTap = std::move(onTap)] {
        if (button->isBright()) onTap();
    };
    button->addTouchEventListener([press](Widget*, TouchEventType type) {
        if (type == TouchEventType::Ended) press();
    });
    focus_.add(button, press);
    parent->addChild(button);
    return button;
}

Button* HostCard::addCloseButton(Node* parent, Vec2 at, std::function<void()> onTap) {
    Button* button = addButton(parent, "round_blue", "", at, std::move(onTap));
    if (!button) return nullptr;
    button->setName("close");
    if (ImageView* icon = ImageView::create("GameUI/icon_close.png")) {
        Size size = button->getContentSize();
        icon->setPosition(size.width / 2, size.height / 2);
        button->addChild(icon);
    }
    return button;
}

Node* HostCard::addDialog(Node* parent, Size size, const std::string& title) {
    ImageView* panel = ImageView::create("GameUI/panel_dialog.png");
    if (!panel) return parent;
    Size window = Director::instance().getWinSize();
    panel->setContentSize(size);
    panel->setPosition(window.width / 2, window.height / 2);
    parent->addChild(panel);
    if (ImageView* ribbon = ImageView::create("GameUI/panel_ribbon.png")) {
        ribbon->setPosition(size.width / 2, size.height - 10);
        panel->addChild(ribbon);
        Size band = ribbon->getContentSize();
        addLabel(ribbon, title, 46, {band.width / 2, band.height / 2 + 6}, kWhite);
    }
    return panel;
}

void HostCard::addAdFace(const std::string& kind, const std::string& pitch) {
    setBackgroundColor(kAdBackground);
    Size size = getContentSize();
    if (Label* tag = addLabel(this, kind, 30, {40, size.height - 90}, kMuted)) tag->setAnchorPoint({0, 0.5f});
    if (ImageView* logo = ImageView::create("GameUI/logo.png")) {
        logo->setPosition(size.width / 2, size.height / 2 + 160);
        addChild(logo);
    }
    addLabel(this, pitch, 44, {size.width / 2, size.height / 2 - 60}, kWhite, size.width - 120);
}

} // namespace hx

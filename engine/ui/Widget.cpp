#include "engine/ui/Widget.h"

#include "engine/core/Director.h"
#include "engine/core/Inspection.h"

namespace hx {

namespace {
// A tint can only darken, so a dimmed widget is drawn at this share of its colour.
constexpr int kDimmedPercent = 50;
} // namespace

Widget* Widget::create() { return makeRef<Widget>(); }

bool Widget::init() {
    if (!Node::init()) return false;
    listener_ = TouchListener::create();
    if (!listener_) return false;
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, InputEvent*) { return touchBegan(touch->getLocation()); };
    listener_->onTouchMoved = [this](Touch* touch, InputEvent*) { touchMoved(touch->getLocation()); };
    listener_->onTouchEnded = [this](Touch* touch, InputEvent*) { touchEnded(touch->getLocation()); };
    listener_->onTouchCancelled = [this](Touch*, InputEvent*) { touchCancelled(); };
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) highlighted_ = false;
    updateRegistration();
}

void Widget::updateRegistration() {
    bool wanted = touchEnabled_ && isRunning();
    if (wanted == registered_) return;
    InputDispatcher& input = Director::instance().input();
    if (wanted)
        input.addTouchListener(listener_.get(), this);
    else
        input.removeListener(listener_.get());
    registered_ = wanted;
}

void Widget::onEnter() {
    Node::onEnter();
    updateRegistration();
}

void Widget::onExit() {
    Node::onExit();
    highlighted_ = false;
    updateRegistration();
}

void Widget::cleanup() {
    Node::cleanup(); // drops this node's listeners
    registered_ = false;
}

bool Widget::hitTest(Vec2 world) const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    Affine toWorld = nodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    Vec2 local = toWorld.inverse().apply(world);
    Size size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool Widget::touchBegan(Vec2 at) {
    if (!hitTest(at)) return false;
    touchBegan_ = touchLast_ = at;
    highlighted_ = true;
    notify(TouchEventType::Began);
    return true;
}

void Widget::touchMoved(Vec2 at) {
    touchLast_ = at;
    highlighted_ = hitTest(at);
    notify(TouchEventType::Moved);
}

void Widget::touchEnded(Vec2 at) {
    touchLast_ = at;
    highlighted_ = false;
    notify(hitTest(at) ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::touchCancelled() {
    highlighted_ = false;
    notify(TouchEventType::Cancelled);
}

void Widget::notify(TouchEventType type) {
    if (!callback_) return;
    // The handler may remove this widget or replace its listener: keep both alive until it returns.
    RefPtr<Widget> keepAlive(this);
    TouchCallback callback = callback_;
    callback(this, type);
}

Color3 Widget::drawColor() const {
    Color3 color = getColor();
    if (bright_) return color;
    auto dim = [](std::uint8_t c) { return static_cast<std::uint8_t>(c * kDimmedPercent / 100); };
    return {dim(color.r), dim(color.g), dim(color.b)};
}

Widget* Widget::clone() const {
    Widget* copy = createEmpty();
    if (!copy) return nullptr;
    copy->copyLooksFrom(*this);
    copy->copyNodeFrom(*this);
    for (Node* child : getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (Widget* childCopy = widget ? widget->clone() : nullptr) copy->addChild(childCopy, child->getLocalZOrder());
    }
    return copy;
}

void Widget::copyNodeFrom(const Widget& source) {
    setName(source.getName());
    setTag(source.getTag());
    setPosition(source.getPosition());
    setAnchorPoint(source.getAnchorPoint());
    setContentSize(source.getContentSize());
    setScale(source.getScaleX(), source.getScaleY());
    setRotation(source.getRotation());
    setVisible(source.isVisible());
    setOpacity(source.getOpacity());
    setCascadeOpacityEnabled(source.isCascadeOpacityEnabled());
    setColor(source.getColor());
    setLocalZOrder(source.getLocalZOrder());
    setGlobalZOrder(source.getGlobalZOrder());
    setIgnoreAnchorPointForPosition(source.isIgnoreAnchorPointForPosition());
    setTouchEnabled(source.isTouchEnabled());
    setSwallowTouches(source.isSwallowTouches());
    setBright(source.isBright());
}

void Widget::describe(Inspection& out) const {
    Node::describe(out);
    out.add("touch", touchEnabled_);
    out.add("bright", bright_);
}

} // namespace hx

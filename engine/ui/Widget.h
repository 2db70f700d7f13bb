#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/input/Listeners.h"

#include <functional>

namespace hx {

// The numbers are those the game's handlers compare against (2 is the end of a tap).
enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

// The base of every UI widget, and the plain container of layout files. A widget with touch
// enabled claims touches that begin on its rectangle (its content size, mapped through its
// scale and rotation) while it and all its ancestors are visible, swallowing them by default.
// Its listener hears Began, Moved while the finger is down, and Ended when the finger lifts
// over the widget — Cancelled when it lifts elsewhere or the touch is taken away.
//
// The widget's touch listener is registered with the input dispatcher while the widget is in
// the running scene and touch is enabled, so a widget taken out and put back (a recycled table
// cell) takes touches again.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;

    static Widget* create();
    bool init() override;
    const char* typeName() const override { return "Widget"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // When on, a touch this widget claims reaches no listener behind it.
    void setSwallowTouches(bool swallow) { listener_->setSwallowTouches(swallow); }
    bool isSwallowTouches() const { return listener_->isSwallowTouches(); }
    // Replaces the listener; an empty function removes it.
    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    // The pictures of a widget that is not bright are drawn dimmed; it still takes touches while
    // touch is enabled.
    void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    // True while a touch this widget claimed is down over it (buttons show their pressed look).
    bool isHighlighted() const { return highlighted_; }
    // Where the last touch this widget claimed began, and where it last moved or ended (world).
    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchEndPosition() const { return touchLast_; }

    // Whether the world point lies on this widget, counting only while it and its ancestors are
    // visible; a widget scaled to nothing is never hit.
    bool hitTest(Vec2 world) const;

    // A deep copy: names, tags, geometry, looks, touch settings and the widget children, but not
    // the listener, actions or timers. Children that are not widgets (added by code) are left out.
    Widget* clone() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void describe(Inspection& out) const override;

protected:
    // A new, empty widget of the same type, for clone().
    virtual Widget* createEmpty() const { return create(); }
    // Copies what a widget type shows (images, texts); clone() then copies the node's geometry
    // over it, so a stretched image keeps its size.
    virtual void copyLooksFrom(const Widget& source) {}
    // The node's colour, greyed when the widget is not bright.
    Color3 drawColor() const;

private:
    bool touchBegan(Vec2 at);
    void touchMoved(Vec2 at);
    void touchEnded(Vec2 at);
    void touchCancelled();
    void notify(TouchEventType type);
    void copyNodeFrom(const Widget& source);
    void updateRegistration();

    RefPtr<TouchListener> listener_;
    TouchCallback callback_;
    bool touchEnabled_ = false;
    bool registered_ = false;
    bool bright_ = true;
    bool highlighted_ = false;
    Vec2 touchBegan_;
    Vec2 touchLast_;
};

} // namespace hx

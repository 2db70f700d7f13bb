#pragma once

#include "engine/core/Node.h"
#include "engine/input/Touch.h"

namespace hx {

// The root of what is on screen: the size of the window, its lower-left corner at the origin.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
    // True for a scene that is only the passage between two others.
    virtual bool isTransition() const { return false; }
    // The tree drawn for this scene: itself, or for a transition the scene it shows.
    virtual Node* contentToDraw() { return this; }
};

// A full-window container that game screens derive from. Its touch and key handlers do nothing
// until a derived screen wires them to listeners and overrides them.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }

    virtual bool onTouchBegan(Touch* touch, InputEvent* event) { return false; }
    virtual void onTouchMoved(Touch* touch, InputEvent* event) {}
    virtual void onTouchEnded(Touch* touch, InputEvent* event) {}
    virtual void onTouchCancelled(Touch* touch, InputEvent* event) {}
    virtual void onKeyPressed(KeyCode key, InputEvent* event) {}
    virtual void onKeyReleased(KeyCode key, InputEvent* event) {}
};

} // namespace hx

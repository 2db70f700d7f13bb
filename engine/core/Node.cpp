#include "engine/core/Node.h"

#include "engine/action/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Inspection.h"
#include "engine/core/Scheduler.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace hx {

namespace {
std::uint64_t nextArrival = 0;

// Children may add or remove siblings from inside a hook: walk a retained copy.
template <class Fn>
void forEachChildSafely(const std::vector<Node*>& children, Fn fn) {
    std::vector<Node*> copy(children);
    for (Node* child : copy) child->retain();
    for (Node* child : copy) fn(child);
    for (Node* child : copy) child->release();
}
} // namespace

Node* Node::create() { return makeRef<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    Director& director = Director::instance();
    director.scheduler().unscheduleAll(this);
    director.input().removeListenersFor(this);
}

std::uint8_t Node::getDisplayedOpacity() const {
    if (parent_ && parent_->cascadeOpacity_)
        return static_cast<std::uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
    return opacity_;
}

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZ) {
    if (!child) {
        log::error("Node", "addChild called with no child on '%s'", name_.c_str());
        return;
    }
    if (child->parent_) {
        log::error("Node", "'%s' already has a parent; not added to '%s'", child->name_.c_str(), name_.c_str());
        return;
    }
    insertChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZ);
}

void Node::insertChild(Node* child, int localZ) {
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    child->arrival_ = ++nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::onEnter() {
    running_ = true;
    resume();
    forEachChildSafely(children_, [](Node* child) { child->onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    forEachChildSafely(children_, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely(children_, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    transitionFinished_ = false;
    forEachChildSafely(children_, [](Node* child) { child->onExit(); });
    pause();
    running_ = false;
}

void Node::cleanup() {
    Director& director = Director::instance();
    director.actions().removeAllActionsFromTarget(this);
    director.scheduler().unscheduleAll(this);
    director.input().removeListenersFor(this);
    forEachChildSafely(children_, [](Node* child) { child->cleanup(); });
}

void Node::pause() {
    Director& director = Director::instance();
    director.actions().pauseTarget(this);
    director.scheduler().pauseTarget(this);
}

void Node::resume() {
    Director& director = Director::instance();
    director.actions().resumeTarget(this);
    director.scheduler().resumeTarget(this);
}

Action* Node::runAction(Action* action) {
    if (!action) {
        log::error("Node", "runAction called with no action on '%s'", name_.c_str());
        return nullptr;
    }
    Director::instance().actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::instance().actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::instance().actions().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::instance().actions().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { Director::instance().actions().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Director::instance().actions().getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const {
    return Director::instance().actions().actionCount(this);
}

void Node::scheduleUpdate() { Director::instance().scheduler().scheduleUpdate(this, !running_); }
void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }
bool Node::isUpdateScheduled() const { return Director::instance().scheduler().isUpdateScheduled(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Director::instance().scheduler().schedule(this, key, std::move(callback), interval, Scheduler::kForever,
                                              0.0f, !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    Director::instance().scheduler().schedule(this, key, std::move(callback), 0.0f, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(this, key); }
void Node::unscheduleAllCallbacks() { Director::instance().scheduler().unscheduleAll(this); }

Affine Node::nodeToParentTransform() const {
    float radians = degreesToRadians(rotation_);
    float cosR = std::cos(radians), sinR = std::sin(radians);
    Affine t;
    t.a = cosR * scaleX_;
    t.b = -sinR * scaleX_;
    t.c = sinR * scaleY_;
    t.d = cosR * scaleY_;
    Vec2 anchorPts{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Vec2 origin = ignoreAnchorForPosition_ ? position_ + anchorPts : position_;
    t.tx = origin.x - (t.a * anchorPts.x + t.c * anchorPts.y);
    t.ty = origin.y - (t.b * anchorPts.x + t.d * anchorPts.y);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - Vec2{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + Vec2{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height});
}

Rect Node::getBoundingBox() const {
    Affine t = nodeToParentTransform();
    Vec2 corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}), t.apply({0, contentSize_.height}),
                       t.apply({contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void Node::describe(Inspection& out) const {
    Vec2 world = parent_ ? parent_->convertToWorldSpace(position_) : position_;
    out.add("type", typeName());
    out.add("name", name_);
    out.add("tag", tag_);
    out.add("visible", visible_);
    out.add("opacity", static_cast<int>(opacity_));
    out.add("x", position_.x);
    out.add("y", position_.y);
    out.add("wx", world.x);
    out.add("wy", world.y);
    out.add("sx", scaleX_);
    out.add("sy", scaleY_);
    out.add("rotation", rotation_);
    out.add("z", localZ_);
    out.add("gz", globalZ_);
    out.add("w", contentSize_.width);
    out.add("h", contentSize_.height);
    out.add("actions", static_cast<int>(getNumberOfRunningActions()));
}

} // namespace hx

#include "engine/input/InputDispatcher.h"

#include "engine/core/DrawOrder.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <unordered_map>

namespace hx {

void InputDispatcher::addTouchListener(TouchListener* listener, Node* node) {
    if (listener && node) touch_.push_back({listener, node});
}

void InputDispatcher::addKeyListener(KeyListener* listener, Node* node) {
    if (listener && node) keys_.push_back({listener, node});
}

void InputDispatcher::removeListener(Ref* listener) {
    for (auto& e : touch_)
        if (e.listener.get() == listener) e.removed = true;
    for (auto& e : keys_)
        if (e.listener.get() == listener) e.removed = true;
    compact();
}

void InputDispatcher::removeListenersFor(const Node* node) {
    for (auto& e : touch_)
        if (e.node == node) e.removed = true;
    for (auto& e : keys_)
        if (e.node == node) e.removed = true;
    compact();
}

void InputDispatcher::compact() {
    if (dispatching_) return;
    std::erase_if(touch_, [](const TouchEntry& e) { return e.removed; });
    std::erase_if(keys_, [](const KeyEntry& e) { return e.removed; });
}

void InputDispatcher::queueTouch(TouchPhase phase, Vec2 location) {
    queue_.push_back({true, phase, location, KeyCode::None, false});
}

void InputDispatcher::queueKey(KeyCode key, bool pressed) { queue_.push_back({false, TouchPhase::Began, {}, key, pressed}); }

void InputDispatcher::deliverQueued(Node* root) {
    std::deque<Queued> pending;
    pending.swap(queue_);
    if (!root) {
        cancelClaims();
        return;
    }
    for (const Queued& q : pending) {
        if (q.isTouch)
            dispatchTouch(root, q.phase, q.location);
        else
            dispatchKey(root, q.key, q.pressed);
    }
}

std::vector<std::size_t> InputDispatcher::frontMostFirst(Node* root, const std::vector<Node*>& nodes) const {
    std::vector<DrawItem> order;
    collectDrawOrder(root, true, order);
    std::unordered_map<const Node*, std::size_t> rank;
    rank.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) rank.emplace(order[i].node, i);
    std::vector<std::pair<std::size_t, std::size_t>> ranked; // (draw rank, entry index)
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        auto it = rank.find(nodes[i]);
        if (it != rank.end() && nodes[i]->isRunning()) ranked.emplace_back(it->second, i);
    }
    // Later in drawing order is in front; listeners of one node keep the order they were added.
    std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<std::size_t> indices;
    indices.reserve(ranked.size());
    for (auto& r : ranked) indices.push_back(r.second);
    return indices;
}

void InputDispatcher::dispatchTouch(Node* root, TouchPhase phase, Vec2 location) {
    ++dispatching_;
    if (phase == TouchPhase::Began) {
        if (touchDown_) cancelClaims();
        current_ = Touch{++nextTouchId_, location, location, location};
        touchDown_ = true;
        std::vector<Node*> nodes;
        for (auto& e : touch_) nodes.push_back(e.node);
        for (std::size_t i : frontMostFirst(root, nodes)) {
            TouchEntry entry = touch_[i]; // a copy: handlers may add listeners
            if (entry.removed || !entry.listener->isEnabled() || !entry.listener->onTouchBegan) continue;
            InputEvent event{entry.node};
            if (!entry.listener->onTouchBegan(&current_, &event)) continue;
            claimers_.push_back(entry.listener);
            if (entry.listener->isSwallowTouches()) break;
        }
    } else if (touchDown_) {
        current_.previousLocation = current_.location;
        current_.location = location;
        auto claimers = claimers_;
        if (phase != TouchPhase::Moved) {
            claimers_.clear();
            touchDown_ = false;
        }
        for (auto& listener : claimers) {
            auto it = std::find_if(touch_.begin(), touch_.end(),
                                   [&](const TouchEntry& e) { return e.listener == listener && !e.removed; });
            if (it == touch_.end() || !it->node->isRunning()) continue;
            InputEvent event{it->node};
            Touch touch = current_;
            auto& handler = phase == TouchPhase::Moved   ? listener->onTouchMoved
                            : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                         : listener->onTouchCancelled;
            if (handler) handler(&touch, &event);
        }
    }
    --dispatching_;
    compact();
}

void InputDispatcher::cancelClaims() {
    if (!touchDown_) return;
    ++dispatching_;
    auto claimers = claimers_;
    claimers_.clear();
    touchDown_ = false;
    for (auto& listener : claimers) {
        auto it = std::find_if(touch_.begin(), touch_.end(),
                               [&](const TouchEntry& e) { return e.listener == listener && !e.removed; });
        if (it == touch_.end() || !listener->onTouchCancelled) continue;
        InputEvent event{it->node};
        Touch touch = current_;
        listener->onTouchCancelled(&touch, &event);
    }
    --dispatching_;
    compact();
}

void InputDispatcher::dispatchKey(Node* root, KeyCode key, bool pressed) {
    ++dispatching_;
    std::vector<Node*> nodes;
    for (auto& e : keys_) nodes.push_back(e.node);
    for (std::size_t i : frontMostFirst(root, nodes)) {
        KeyEntry entry = keys_[i];
        if (entry.removed || !entry.listener->isEnabled()) continue;
        InputEvent event{entry.node};
        auto& handler = pressed ? entry.listener->onKeyPressed : entry.listener->onKeyReleased;
        if (handler) handler(key, &event);
    }
    --dispatching_;
    compact();
}

void InputDispatcher::clear() {
    touch_.clear();
    keys_.clear();
    queue_.clear();
    claimers_.clear();
    touchDown_ = false;
}

} // namespace hx

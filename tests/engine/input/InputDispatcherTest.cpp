#include "engine/input/InputDispatcher.h"

#include "support/EngineFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using hx::TouchPhase;

// A node with a touch listener that records what it saw as "<name>:<phase>".
struct Listening {
    hx::Node* node;
    hx::TouchListener* listener;
};

class InputDispatcherTest : public EngineFixture {
protected:
    Listening listen(hx::Node* parent, const std::string& name, bool claims, bool swallows) {
        hx::Node* node = hx::Node::create();
        node->setName(name);
        parent->addChild(node);
        auto* listener = hx::TouchListener::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](hx::Touch*, hx::InputEvent* e) {
            seen.push_back(name + ":began");
            EXPECT_EQ(e->getCurrentTarget()->getName(), name);
            return claims;
        };
        listener->onTouchMoved = [this, name](hx::Touch*, hx::InputEvent*) { seen.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](hx::Touch* t, hx::InputEvent*) {
            seen.push_back(name + ":ended");
            lastEnd = t->getLocation();
        };
        director().input().addTouchListener(listener, node);
        return {node, listener};
    }

    void touch(TouchPhase phase, hx::Vec2 at = {5, 5}) {
        director().input().queueTouch(phase, at);
        step(1);
    }

    std::vector<std::string> seen;
    hx::Vec2 lastEnd;
};

TEST_F(InputDispatcherTest, FrontMostFirstAndOnlyClaimersFollow) {
    hx::Scene* scene = hx::Scene::create();
    run(scene);
    listen(scene, "back", true, false);
    listen(scene, "middle", false, false);
    listen(scene, "front", true, false);
    touch(TouchPhase::Began);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended, {7, 8});
    EXPECT_EQ(seen, (std::vector<std::string>{"front:began", "middle:began", "back:began", "front:moved",
                                              "back:moved", "front:ended", "back:ended"}));
    EXPECT_EQ(lastEnd, (hx::Vec2{7, 8}));
}

TEST_F(InputDispatcherTest, SwallowingHidesTheTouchFromThoseBehind) {
    hx::Scene* scene = hx::Scene::create();
    run(scene);
    listen(scene, "back", true, false);
    listen(scene, "front", true, true);
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    EXPECT_EQ(seen, (std::vector<std::string>{"front:began", "front:ended"}));
}

TEST_F(InputDispatcherTest, GlobalZOrderOutranksTreeOrder) {
    hx::Scene* scene = hx::Scene::create();
    run(scene);
    Listening raised = listen(scene, "raised", false, false);
    listen(scene, "later", false, false);
    raised.node->setGlobalZOrder(10);
    touch(TouchPhase::Began);
    EXPECT_EQ(seen, (std::vector<std::string>{"raised:began", "later:began"}));
}

TEST_F(InputDispatcherTest, ListenersGoWithTheirNodeAndChangesWaitForTheWalk) {
    hx::Scene* scene = hx::Scene::create();
    run(scene);
    Listening back = listen(scene, "back", false, false);
    Listening front = listen(scene, "front", false, false);
    // The front listener removes the one behind it mid-walk: the removed one is skipped at once
    // (its node is gone) and the walk goes on safely.
    bool removed = false;
    front.listener->onTouchBegan = [&](hx::Touch*, hx::InputEvent*) {
        seen.push_back("front:began");
        if (!std::exchange(removed, true)) back.node->removeFromParent();
        return false;
    };
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    touch(TouchPhase::Began);
    EXPECT_EQ(seen, (std::vector<std::string>{"front:began", "front:began"}));
    EXPECT_EQ(director().input().listenerCount(), 1u);
}

TEST_F(InputDispatcherTest, KeysReachEveryKeyListener) {
    hx::Scene* scene = hx::Scene::create();
    run(scene);
    std::vector<std::string> keys;
    for (const char* name : {"a", "b"}) {
        auto* listener = hx::KeyListener::create();
        listener->onKeyReleased = [&keys, name](hx::KeyCode code, hx::InputEvent*) {
            keys.push_back(std::string(name) + std::to_string(static_cast<int>(code)));
        };
        director().input().addKeyListener(listener, scene);
    }
    director().input().queueKey(hx::KeyCode::Back, true);
    director().input().queueKey(hx::KeyCode::Back, false);
    step(1);
    EXPECT_EQ(keys, (std::vector<std::string>{"a6", "b6"}));
}

} // namespace

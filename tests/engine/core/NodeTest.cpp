#include "engine/core/Node.h"

#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using hx::Node;
using hx::Vec2;

// Records its life-cycle hooks into a shared journal.
class HookNode : public Node {
public:
    static HookNode* create(std::vector<std::string>* journal, std::string id) {
        auto* node = hx::makeRef<HookNode>();
        node->journal_ = journal;
        node->id_ = std::move(id);
        return node;
    }
    void onEnter() override {
        Node::onEnter();
        journal_->push_back(id_ + ":enter");
        if (spawnOnEnter) addChild(HookNode::create(journal_, id_ + ".spawned"));
    }
    void onEnterTransitionDidFinish() override {
        journal_->push_back(id_ + ":finished");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        journal_->push_back(id_ + ":exit");
        Node::onExit();
    }
    bool spawnOnEnter = false;

private:
    std::vector<std::string>* journal_ = nullptr;
    std::string id_;
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

using NodeTest = EngineFixture;

TEST_F(NodeTest, SiblingsOrderByLocalZThenArrival) {
    Node* parent = Node::create();
    std::vector<std::pair<std::string, int>> adds{{"a", 1}, {"b", -1}, {"c", 1}, {"d", 0}};
    for (auto& [name, z] : adds) parent->addChild(Node::create(), z, name);
    std::string order;
    for (Node* child : parent->getChildren()) order += child->getName();
    EXPECT_EQ(order, "bdac");

    parent->getChildByName("b")->setLocalZOrder(5);
    order.clear();
    for (Node* child : parent->getChildren()) order += child->getName();
    EXPECT_EQ(order, "dacb");
}

TEST_F(NodeTest, LookupAndRemoval) {
    Node* parent = Node::create();
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child, 0, 42);
    child->setName("kid");
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(parent->getChildByName("kid"), child);
    EXPECT_EQ(parent->getChildByName("nobody"), nullptr);

    // A node that already has a parent is refused elsewhere.
    Node* other = Node::create();
    other->addChild(child);
    EXPECT_EQ(other->getChildrenCount(), 0u);

    child->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), nullptr);
    parent->release();
}

TEST_F(NodeTest, TransformsFollowAnchorScaleAndClockwiseRotation) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    Node* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    child->setScale(2);
    child->setRotation(90); // clockwise: local +x points down the screen
    parent->addChild(child);

    expectNear(child->convertToWorldSpaceAR({0, 0}), {110, 200});
    expectNear(child->convertToWorldSpaceAR({1, 0}), {110, 198});
    expectNear(child->convertToNodeSpaceAR({110, 198}), {1, 0});
    expectNear(child->convertToWorldSpace({0, 0}), {110 - 20, 200 + 40});

    hx::Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 80, 1e-3);
    expectNear(box.origin, {-10, -40});
}

TEST_F(NodeTest, IgnoringTheAnchorPlacesTheLowerLeftCorner) {
    Node* node = Node::create();
    node->setContentSize({960, 100});
    node->setAnchorPoint({0.5f, 0});
    node->setIgnoreAnchorPointForPosition(true);
    node->setPosition(-120, 0);
    expectNear(node->convertToWorldSpace({0, 0}), {-120, 0});
    node->setScale(1.2f); // the anchor stays the pivot of the scale
    expectNear(node->convertToWorldSpace({480, 0}), {360, 0});
}

TEST_F(NodeTest, OpacityCascadesOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

TEST_F(NodeTest, HooksRunInOrderAndChildrenAddedOnEnterJoinIn) {
    std::vector<std::string> journal;
    hx::Scene* scene = hx::Scene::create();
    HookNode* node = HookNode::create(&journal, "n");
    node->spawnOnEnter = true;
    scene->addChild(node);
    run(scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"n:enter", "n.spawned:enter", "n:finished", "n.spawned:finished"}));

    journal.clear();
    node->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"n:exit", "n.spawned:exit"}));
}

TEST_F(NodeTest, UpdatesRunOnlyWhileTheNodeRuns) {
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* counter = hx::makeRef<Counter>();
    counter->retain();
    counter->scheduleUpdate();
    step(2);
    EXPECT_EQ(counter->updates, 0); // not in the running scene yet

    hx::Scene* scene = hx::Scene::create();
    scene->addChild(counter);
    run(scene);
    step(2);
    EXPECT_EQ(counter->updates, 3);

    counter->removeFromParent(false); // kept for re-adding: paused, not cleaned up
    step(2);
    EXPECT_EQ(counter->updates, 3);
    scene->addChild(counter);
    step(1);
    EXPECT_EQ(counter->updates, 4);

    counter->removeFromParent(); // cleaned up: the update is gone for good
    scene->addChild(counter);
    step(1);
    EXPECT_EQ(counter->updates, 4);
    counter->release();
}

} // namespace

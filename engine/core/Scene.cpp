#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace hx {

namespace {
void fillWindow(Node* node) {
    node->setIgnoreAnchorPointForPosition(true);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setContentSize(Director::instance().getWinSize());
}
} // namespace

Scene* Scene::create() { return makeRef<Scene>(); }

bool Scene::init() {
    fillWindow(this);
    return true;
}

Layer* Layer::create() { return makeRef<Layer>(); }

bool Layer::init() {
    fillWindow(this);
    return true;
}

} // namespace hx

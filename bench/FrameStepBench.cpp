#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

// One frame (no backend: update only) of a scene whose 2,000 nodes each sway forever.
// Budget: 0.5 ms per frame.
static void BM_FrameStep2000Nodes(benchmark::State& state) {
    constexpr int kNodes = 2000;
    hx::Director& director = hx::Director::instance();
    director.reset();
    hx::Scene* scene = hx::Scene::create();
    director.runWithScene(scene);
    director.mainLoop();
    for (int i = 0; i < kNodes; ++i) {
        hx::Node* node = hx::Node::create();
        node->setPosition(static_cast<float>(i % 40) * 18, static_cast<float>(i / 40) * 25);
        scene->addChild(node);
        node->runAction(hx::RepeatForever::create(
            hx::Sequence::create({hx::MoveBy::create(0.5f, {20, 0}), hx::MoveBy::create(0.5f, {-20, 0})})));
    }
    director.mainLoop();
    for (auto _ : state) director.mainLoop();
    state.SetItemsProcessed(state.iterations() * kNodes);
    director.reset();
}
BENCHMARK(BM_FrameStep2000Nodes)->Unit(benchmark::kMicrosecond);

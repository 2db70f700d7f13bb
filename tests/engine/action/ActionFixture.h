#pragma once

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

// A running scene and a frame stepper. No backend is set, so frames skip drawing.
class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        scene = hx::Scene::create();
        director().runWithScene(scene);
        step(); // the scene runs from here on
    }
    void TearDown() override { director().reset(); }

    static hx::Director& director() { return hx::Director::instance(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director().mainLoop();
    }
    // The number of the frame now being run (or the next to run, between frames).
    static int frame() { return static_cast<int>(director().frameCount()); }

    hx::Node* addNode() {
        hx::Node* node = hx::Node::create();
        scene->addChild(node);
        return node;
    }

    hx::Scene* scene = nullptr; // held by the director
};

#include "engine/action/Action.h"

#include <cstdio>
#include <string>
#include <vector>

// An interval action that writes what it is told into a log: "<name>start", "<name><t>" for each
// update (t to 3 digits) and "<name>stop".
class Probe : public hx::ActionInterval {
public:
    static Probe* create(float duration, std::vector<std::string>* log, std::string name = "") {
        return hx::makeRef<Probe>(duration, log, std::move(name));
    }
    bool init(float duration, std::vector<std::string>* log, std::string name) {
        log_ = log;
        name_ = std::move(name);
        return initWithDuration(duration);
    }
    void startWithTarget(hx::Node* target) override {
        ActionInterval::startWithTarget(target);
        log_->push_back(name_ + "start");
    }
    void update(float t) override {
        char text[32];
        std::snprintf(text, sizeof text, "%.3g", static_cast<double>(t));
        log_->push_back(name_ + text);
        last = t;
    }
    void stop() override {
        log_->push_back(name_ + "stop");
        ActionInterval::stop();
    }

    float last = -1;

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

#include "board/Bubble.h"

#include "engine/platform/Log.h"

#include <string>

Bubble* Bubble::create(BubbleColor color, BubbleType type) { return hx::makeRef<Bubble>(color, type); }

bool Bubble::init(BubbleColor color, BubbleType type) {
    if (!Sprite::init()) return false;
    setBubbleColor(color);
    type_ = type;
    setName("Bubble");
    state_ = Resting;
    clearChecks();
    return true;
}

void Bubble::setBubbleColor(BubbleColor color) {
    color_ = color;
    setTexture("ball/bubble_" + std::to_string(color) + ".png");
}

void Bubble::refuseCheck(int index) { hx::log::error("Bubble", "no check flag %d", index); }

#pragma once

#include "engine/core/Math.h"
#include "map/ChestStore.h"

#include <optional>
#include <string>

namespace hx {
class Armature;
class Node;
class Widget;
enum class MovementEventType;
} // namespace hx

class LevelListScene;

// The map's treasure chest in the upper right corner: its counter of passed levels, the wiggle
// once it can be opened, the opening animation and the reward panel with its collect and
// double-by-video buttons. The coins are credited, and the next chest made current, in one
// durable step at the end of the opening animation, so leaving the panel in any way loses
// nothing; collecting only celebrates, and a video adds the coins once more, once.
class TreasureChest {
public:
    // Lays the chest out on the map's layout; false (logged) when the layout lacks a node of it.
    bool init(LevelListScene& map, hx::Node* root);
    // Shows the current chest: its counter, and the light and wiggle when it can be opened.
    void updateTreasure();
    // The panel offers coins already credited (a video completed now doubles them).
    bool isRewardVisible() const;
    void doubleReward();

private:
    enum class State { Closed, Opening, Offered, Collected };

    void treasureTouch();
    void refuse(const ChestRow& chest);
    void open(const ChestRow& chest);
    void treasureEnd(hx::Armature* armature, hx::MovementEventType type, const std::string& movement);
    void offer();
    void receiveTouch();
    void videoBtn();
    void celebrate();
    void close();
    hx::Vec2 rootPoint(float windowX, float windowY) const;

    LevelListScene* map_ = nullptr;
    hx::Node* root_ = nullptr;
    hx::Widget* chest_ = nullptr;
    hx::Node* light_ = nullptr;
    hx::Node* stars_ = nullptr;
    hx::Node* nextPanel_ = nullptr;
    hx::Node* rewardPanel_ = nullptr;
    hx::Widget* receive_ = nullptr;
    hx::Widget* video_ = nullptr;
    hx::Node* reward_ = nullptr;
    hx::Widget* goldTemplate_ = nullptr;
    hx::Vec2 chestPosition_;

    State state_ = State::Closed;
    std::optional<ChestRow> opened_;
    bool doubled_ = false;
};

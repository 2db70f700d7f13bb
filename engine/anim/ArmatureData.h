#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <string>
#include <vector>

namespace hx {

// Where a bone sits relative to its parent bone (the armature's origin for a root bone) and
// how strongly it shows.
struct BonePose {
    Vec2 position;
    Vec2 scale{1, 1};
    float rotation = 0; // degrees, clockwise
    float opacity = 255;
};

struct BoneData {
    std::string name;
    int parent = -1;   // index of a bone listed before this one; -1 for a root bone
    std::string image; // sprite-frame name; empty: the bone draws nothing
    int z = 0;         // drawing order among the armature's bones
    BonePose pose;     // shown before any movement, and wherever a movement has no keyframes
};

template <class T>
struct Keyframe {
    float frame; // on the movement's timeline
    T value;
};

// One bone's keyframes per property, by strictly ascending frame. A property without keyframes
// keeps the bone's own pose.
struct BoneTrack {
    std::vector<Keyframe<Vec2>> position;
    std::vector<Keyframe<Vec2>> scale;
    std::vector<Keyframe<float>> rotation;
    std::vector<Keyframe<float>> opacity;
    std::vector<Keyframe<std::string>> image;
};

struct MovementData {
    std::string name;
    float duration = 1;    // frames
    bool loop = false;     // what play() does by default
    float frameRate = 60;  // frames per second
    std::vector<BoneTrack> tracks; // one per bone, in the armature's bone order

    // Numbers interpolate linearly between keyframes and hold before the first and after the last.
    BonePose poseAt(std::size_t bone, float frame, const BonePose& own) const;
    // The image steps: the one of the last keyframe at or before `frame` (the first one before it).
    const std::string& imageAt(std::size_t bone, float frame, const std::string& own) const;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones; // parents before their children
    std::vector<MovementData> movements;

    // -1 when there is no such bone.
    int findBone(const std::string& boneName) const;
    // Null when there is no such movement.
    const MovementData* findMovement(const std::string& movementName) const;
};

} // namespace hx

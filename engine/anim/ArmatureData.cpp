#include "engine/anim/ArmatureData.h"

#include <algorithm>

namespace hx {

namespace {
float mix(float from, float to, float t) { return from + (to - from) * t; }
Vec2 mix(Vec2 from, Vec2 to, float t) { return {mix(from.x, to.x, t), mix(from.y, to.y, t)}; }

// The first keyframe after `frame`.
template <class T>
auto keyAfter(const std::vector<Keyframe<T>>& keys, float frame) {
    return std::upper_bound(keys.begin(), keys.end(), frame,
                            [](float f, const Keyframe<T>& key) { return f < key.frame; });
}

template <class T>
T interpolate(const std::vector<Keyframe<T>>& keys, float frame, T own) {
    if (keys.empty()) return own;
    auto next = keyAfter(keys, frame);
    if (next == keys.begin()) return next->value;
    if (next == keys.end()) return keys.back().value;
    auto previous = std::prev(next);
    float t = (frame - previous->frame) / (next->frame - previous->frame);
    return mix(previous->value, next->value, t);
}
} // namespace

BonePose MovementData::poseAt(std::size_t bone, float frame, const BonePose& own) const {
    const BoneTrack& track = tracks[bone];
    return {interpolate(track.position, frame, own.position), interpolate(track.scale, frame, own.scale),
            interpolate(track.rotation, frame, own.rotation), interpolate(track.opacity, frame, own.opacity)};
}

const std::string& MovementData::imageAt(std::size_t bone, float frame, const std::string& own) const {
    const auto& keys = tracks[bone].image;
    if (keys.empty()) return own;
    auto next = keyAfter(keys, frame);
    return next == keys.begin() ? next->value : std::prev(next)->value;
}

int ArmatureData::findBone(const std::string& boneName) const {
    auto found = std::find_if(bones.begin(), bones.end(), [&](const BoneData& bone) { return bone.name == boneName; });
    return found == bones.end() ? -1 : static_cast<int>(found - bones.begin());
}

const MovementData* ArmatureData::findMovement(const std::string& movementName) const {
    auto found = std::find_if(movements.begin(), movements.end(),
                              [&](const MovementData& movement) { return movement.name == movementName; });
    return found == movements.end() ? nullptr : &*found;
}

} // namespace hx

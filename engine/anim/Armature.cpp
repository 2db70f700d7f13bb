#include "engine/anim/Armature.h"

#include "engine/anim/ArmatureDataManager.h"
#include "engine/core/Inspection.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace hx {

namespace {
// A parent bone's pose as a map from its space to the armature's (as a node with anchor 0 would).
Affine transformOf(const BonePose& pose) {
    float radians = degreesToRadians(pose.rotation);
    float cosR = std::cos(radians), sinR = std::sin(radians);
    return {cosR * pose.scale.x, -sinR * pose.scale.x, sinR * pose.scale.y, cosR * pose.scale.y, pose.position.x,
            pose.position.y};
}

// Rotations add and scales multiply, so a child of a rotated bone with unequal x and y scales
// is not sheared as a true matrix product would be.
BonePose placeInParent(const BonePose& parent, const BonePose& local) {
    return {transformOf(parent).apply(local.position),
            {parent.scale.x * local.scale.x, parent.scale.y * local.scale.y},
            parent.rotation + local.rotation,
            parent.opacity * local.opacity / 255.0f};
}

void showOn(Sprite& sprite, const BonePose& pose, const std::string& image) {
    sprite.setPosition(pose.position);
    sprite.setScale(pose.scale.x, pose.scale.y);
    sprite.setRotation(pose.rotation);
    sprite.setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(pose.opacity, 0.0f, 255.0f))));
    if (sprite.getImageName() == image) return;
    if (image.empty())
        sprite.setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    else
        sprite.setSpriteFrame(image);
}
} // namespace

Armature* Armature::create(const std::string& name) { return makeRef<Armature>(name); }

bool Armature::init(const std::string& name) {
    data_ = ArmatureDataManager::instance().getArmatureData(name);
    if (!data_) {
        log::error("Armature", "no registered animation file defines the armature %s", name.c_str());
        return false;
    }
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    for (const BoneData& bone : data_->bones) {
        Sprite* sprite = Sprite::create();
        sprite->setName(bone.name);
        addChild(sprite, bone.z);
        bones_.emplace_back(sprite);
    }
    placed_.resize(bones_.size());
    showPose(nullptr, 0);
    return true;
}

Sprite* Armature::getBone(const std::string& name) const {
    int index = data_->findBone(name);
    return index < 0 ? nullptr : bones_[static_cast<std::size_t>(index)].get();
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate(); // again after a clean-up, so an armature added back plays on
}

void Armature::update(float dt) {
    RefPtr<Armature> keepAlive(this); // a movement callback may remove this armature from its parent
    animation_.advance(dt);
}

void Armature::showPose(const MovementData* movement, float frame) {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& bone = data_->bones[i];
        BonePose local = movement ? movement->poseAt(i, frame, bone.pose) : bone.pose;
        const std::string& image = movement ? movement->imageAt(i, frame, bone.image) : bone.image;
        placed_[i] = bone.parent < 0 ? local : placeInParent(placed_[static_cast<std::size_t>(bone.parent)], local);
        showOn(*bones_[i], placed_[i], image);
    }
}

void Armature::describe(Inspection& out) const {
    Node::describe(out);
    out.add("armature", data_->name);
    out.add("movement", animation_.getCurrentMovementName());
}

} // namespace hx

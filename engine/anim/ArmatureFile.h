#pragma once

#include "engine/anim/ArmatureData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hx {

using ArmatureList = std::vector<std::shared_ptr<const ArmatureData>>;

// Reads the text of an animation file (format: engine/anim/README.md): loads the sprite sheets it
// names into the SpriteFrameCache, then builds its armatures, checking every frame name against
// the cache. Nothing, after one log line naming `path` and the armature, bone, movement,
// keyframe or frame at fault, when anything in it is wrong.
std::optional<ArmatureList> readArmatureFile(const std::string& text, const std::string& path);

} // namespace hx

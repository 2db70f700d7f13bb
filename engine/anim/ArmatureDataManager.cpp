#include "engine/anim/ArmatureDataManager.h"

#include "engine/anim/ArmatureFile.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace hx {

namespace {
constexpr const char* kTag = "Armature";
}

ArmatureDataManager& ArmatureDataManager::instance() {
    static auto* manager = new ArmatureDataManager();
    return *manager;
}

bool ArmatureDataManager::addArmatureFile(const std::string& path) {
    if (files_.count(path)) return true;
    auto text = Files::instance().readText(path);
    if (!text) {
        log::error(kTag, "cannot read the animation file %s", path.c_str());
        return false;
    }
    auto armatures = readArmatureFile(*text, path);
    if (!armatures) return false;
    for (auto& armature : *armatures) {
        if (armatures_.count(armature->name))
            log::warn(kTag, "%s: armature %s replaces the one of that name registered before", path.c_str(),
                      armature->name.c_str());
        armatures_[armature->name] = std::move(armature);
    }
    files_.insert(path);
    return true;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto found = armatures_.find(name);
    return found == armatures_.end() ? nullptr : found->second;
}

void ArmatureDataManager::clear() {
    armatures_.clear();
    files_.clear();
}

std::vector<std::string> ArmatureDataManager::armatureNames() const {
    std::vector<std::string> names;
    for (const auto& [name, data] : armatures_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace hx

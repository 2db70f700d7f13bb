#pragma once

#include "engine/anim/ArmatureData.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace hx {

// The armatures of every registered animation file, for the life of the process.
class ArmatureDataManager {
public:
    static ArmatureDataManager& instance();

    // Registers the animation file at resource path `path`: its sprite sheets and armatures. True
    // also when it was registered before (nothing is read again). False, with a log line, when the
    // file is missing or broken: then none of its armatures is registered.
    bool addArmatureFile(const std::string& path);
    // Null when no registered file defines `name`. Armatures keep the data they were made from.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    // Every registered armature name, sorted (tools list them).
    std::vector<std::string> armatureNames() const;
    // Forgets every file and armature (tests).
    void clear();

private:
    ArmatureDataManager() = default;

    std::unordered_map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
    std::set<std::string> files_;
};

} // namespace hx

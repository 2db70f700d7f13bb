#include "engine/render/SpriteFrameCache.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace hx {

SpriteFrameCache& SpriteFrameCache::instance() {
    static auto* cache = new SpriteFrameCache();
    return *cache;
}

void SpriteFrameCache::addFrame(const std::string& name, SpriteFrame* frame) {
    if (!frame) {
        log::error("SpriteFrameCache", "no frame given for %s", name.c_str());
        return;
    }
    frames_[name] = frame;
    reported_.erase(name);
}

SpriteFrame* SpriteFrameCache::getFrame(const std::string& name) {
    if (auto found = frames_.find(name); found != frames_.end()) return found->second.get();
    if (reported_.insert(name).second) log::error("SpriteFrameCache", "no sprite frame named %s", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeFrame(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::clear() {
    frames_.clear();
    reported_.clear();
}

std::vector<std::string> SpriteFrameCache::frameNames() const {
    std::vector<std::string> names;
    for (const auto& [name, frame] : frames_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace hx

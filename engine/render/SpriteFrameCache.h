#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace hx {

// Sprite frames by name ("nice.png"), as sprite sheets register them.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // A frame added under a name already taken replaces the earlier one.
    void addFrame(const std::string& name, SpriteFrame* frame);
    bool hasFrame(const std::string& name) const { return frames_.count(name) != 0; }
    // Null when there is no such frame; a name asked for in vain is logged once.
    SpriteFrame* getFrame(const std::string& name);
    void removeFrame(const std::string& name);
    // Every frame name, sorted (tools list them).
    std::vector<std::string> frameNames() const;
    void clear();

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> reported_;
};

} // namespace hx

#pragma once

#include "LiveGame.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// A recorded play: the seed, every touch with the frame it was queued after, and how it ended.
// A won one proves its level: the driver replays it, seed and touches, to the same win.
struct Certificate {
    int level = 0;
    unsigned seed = 0;
    std::string bot;
    std::vector<StampedTouch> touches;
    long long endFrame = 0;
    bool won = false;
    int shotsLeft = -1;

    nlohmann::json toJson() const;
    // None, with `error` set, for a text that is not a certificate.
    static std::optional<Certificate> fromJson(const nlohmann::json& json, std::string& error);
};

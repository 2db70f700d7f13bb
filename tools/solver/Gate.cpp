#include "Gate.h"

#include "board/BubbleMgr.h"
#include "play/GameScene.h"

std::string gateRefusal(const Record& r) {
    if (r.plays <= 0) return "not played";
    if (r.wins * 100 < 97 * r.plays)
        return "the expert won " + std::to_string(r.wins) + " of " + std::to_string(r.plays);
    if (r.gameType == kGameTypeLevel && r.worstTenthShotsLeft < 1) return "one win in ten took the last shot: only luck wins";
    if (r.gameType != kGameTypeLevel && r.worstTenthClosestToLine < BubbleMgr::kRowHeight)
        return "one win in ten came within a row of the danger line";
    return "";
}

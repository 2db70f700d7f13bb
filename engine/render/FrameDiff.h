#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace hx {

class DrawList;

// Where a frame draws differently from the one on screen. The quads both frames draw alike and
// in the same order are paired up; every other quad (added, removed, moved, retextured,
// recoloured, drawn in another order) marks its bounds. Outside those areas both frames give the
// same pixels, so a renderer that keeps its last frame redraws only them. The pairing is greedy
// (nearest next match), so a frame costs about one pass over both lists.
class FrameDiff {
public:
    // `shown` must have kept its texture versions (DrawList::keepVersions) when it was drawn.
    // The areas are in design units; they stay valid until the next call.
    const std::vector<Rect>& changedAreas(const DrawList& next, const DrawList& shown);

private:
    using Entry = std::pair<std::uint64_t, std::size_t>; // fingerprint, index

    void index(const DrawList& list, std::vector<Entry>& entries) const;
    void mark(const DrawList& list, std::size_t from, std::size_t to);

    std::vector<Entry> nextIndex_, shownIndex_;
    std::vector<Rect> areas_;
};

} // namespace hx

#pragma once

#include "engine/core/Math.h"

#include <vector>

// How the map's content lies on the window: a content point (x, y) shows at
// (x · scale + left, (y + offset) · scale), and the window is `windowHeight` high.
struct MapPlacement {
    float scale = 1;
    float left = 0;
    float windowHeight = 0;
};

// Where the map opens: the offset nearest `wanted` (held to [lowest, highest]), at most `reach`
// from it and within that range, at which the fixed controls (window units) cover the least of
// the level buttons in view (content units). Of offsets that cover equally little the nearest
// wins, so where nothing is covered the map opens at `wanted`.
float openingOffset(float wanted, float lowest, float highest, float reach, const std::vector<hx::Rect>& buttons,
                    const std::vector<hx::Rect>& controls, const MapPlacement& placement);

#include "map/OpeningOffset.h"

#include <algorithm>

namespace {

constexpr float kStep = 5;

float overlap(const hx::Rect& a, const hx::Rect& b) {
    const float width = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float height = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return width > 0 && height > 0 ? width * height : 0;
}

float coveredAt(float offset, const std::vector<hx::Rect>& buttons, const std::vector<hx::Rect>& controls,
                const MapPlacement& placement) {
    float covered = 0;
    for (const hx::Rect& button : buttons) {
        const hx::Rect shown{button.minX() * placement.scale + placement.left, (button.minY() + offset) * placement.scale,
                             button.size.width * placement.scale, button.size.height * placement.scale};
        if (shown.maxY() < 0 || shown.minY() > placement.windowHeight) continue;
        for (const hx::Rect& control : controls) covered += overlap(shown, control);
    }
    return covered;
}

} // namespace

float openingOffset(float wanted, float lowest, float highest, float reach, const std::vector<hx::Rect>& buttons,
                    const std::vector<hx::Rect>& controls, const MapPlacement& placement) {
    const float start = std::clamp(wanted, lowest, highest);
    float best = start;
    float bestCovered = coveredAt(best, buttons, controls, placement);
    for (float step = kStep; step <= reach && bestCovered > 0; step += kStep) {
        for (float offset : {start - step, start + step}) {
            if (offset < lowest || offset > highest) continue;
            const float covered = coveredAt(offset, buttons, controls, placement);
            if (covered < bestCovered) {
                best = offset;
                bestCovered = covered;
            }
        }
    }
    return best;
}

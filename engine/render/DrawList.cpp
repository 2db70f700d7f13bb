#include "engine/render/DrawList.h"

namespace hx {

void DrawList::addRect(const Affine& world, const Rect& local, Color4 color) {
    DrawQuad quad;
    const Vec2 points[4] = {{local.minX(), local.minY()}, {local.maxX(), local.minY()},
                            {local.minX(), local.maxY()}, {local.maxX(), local.maxY()}};
    for (int i = 0; i < 4; ++i) quad.corners[i] = {world.apply(points[i]), {}, color};
    quads_.push_back(quad);
}

} // namespace hx

#include "engine/render/DrawList.h"

#include "engine/render/QuadClip.h"
#include "engine/render/Texture.h"

namespace hx {

namespace {
DrawQuad mappedRect(const Affine& world, const Rect& local, Color4 color) {
    DrawQuad quad;
    const Vec2 points[4] = {{local.minX(), local.minY()}, {local.maxX(), local.minY()},
                            {local.minX(), local.maxY()}, {local.maxX(), local.maxY()}};
    for (int i = 0; i < 4; ++i) quad.corners[i] = {world.apply(points[i]), {}, color};
    return quad;
}
} // namespace

void DrawList::add(const DrawQuad& quad) {
    if (clip_)
        clipQuad(quad, *clip_, quads_);
    else
        quads_.push_back(quad);
}

void DrawList::addRect(const Affine& world, const Rect& local, Color4 color) { add(mappedRect(world, local, color)); }

void DrawList::addImage(const Affine& world, const Rect& local, Texture* texture, const Rect& pixels, Color4 color) {
    if (!texture) return;
    DrawQuad quad = mappedRect(world, local, color);
    quad.texture = texture;
    auto width = static_cast<float>(texture->width());
    auto height = static_cast<float>(texture->height());
    float left = pixels.minX() / width, right = pixels.maxX() / width;
    float top = pixels.minY() / height, bottom = pixels.maxY() / height;
    quad.corners[0].uv = {left, bottom};
    quad.corners[1].uv = {right, bottom};
    quad.corners[2].uv = {left, top};
    quad.corners[3].uv = {right, top};
    add(quad);
}

bool DrawList::drawsAs(std::size_t index, const DrawList& shown, std::size_t shownIndex) const {
    const DrawQuad& quad = quads_[index];
    if (shownIndex >= shown.versions_.size() || !(quad == shown.quads_[shownIndex])) return false;
    return !quad.texture || quad.texture->version() == shown.versions_[shownIndex];
}

bool DrawList::drawsLike(const DrawList& other) const {
    if (quads_.size() != other.quads_.size() || other.versions_.size() != quads_.size()) return false;
    for (std::size_t i = 0; i < quads_.size(); ++i)
        if (!drawsAs(i, other, i)) return false;
    return true;
}

void DrawList::keepVersions() {
    versions_.clear();
    for (const DrawQuad& quad : quads_) versions_.push_back(quad.texture ? quad.texture->version() : 0);
}

} // namespace hx

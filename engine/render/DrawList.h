#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace hx {

class Texture;

struct DrawVertex {
    Vec2 position; // world (design) units
    Vec2 uv;       // texture coordinates, 0 to 1, v down from the image's top row
    Color4 color;  // multiplies the texture; the colour itself for untextured quads
    bool operator==(const DrawVertex&) const = default;
};

// One quad; corners in the order bottom-left, bottom-right, top-left, top-right. The two
// triangles drawn are (0, 1, 2) and (2, 1, 3), so a triangle is a quad whose corner 3 is corner 1.
struct DrawQuad {
    Texture* texture = nullptr; // null: a solid quad
    DrawVertex corners[4];
    bool operator==(const DrawQuad&) const = default;
};

// The smallest upright rectangle holding the quad.
Rect boundsOf(const DrawQuad& quad);

// What one frame draws, in order, as built from the scene tree; the backend turns it into pixels.
// The textures are borrowed from the nodes: a list is drawn in the frame it was built in.
class DrawList {
public:
    // Keeps the clip area.
    void clear() { quads_.clear(); }
    // From now on, quads are cut to `area` (design units) as they are added, and those wholly
    // outside it are left out, so no renderer sees geometry far beyond the screen.
    void setClip(const Rect& area) { clip_ = area; }
    void add(const DrawQuad& quad);
    // A rectangle in local coordinates mapped by `world`, filled with `color`.
    void addRect(const Affine& world, const Rect& local, Color4 color);
    // A rectangle in local coordinates showing the part `pixels` of `texture` (texture pixels,
    // origin at the top left), tinted by `color`.
    void addImage(const Affine& world, const Rect& local, Texture* texture, const Rect& pixels, Color4 color);
    const std::vector<DrawQuad>& quads() const { return quads_; }
    // True when both lists draw the same pixels: the same quads over textures whose pixels have
    // not changed since `other` was drawn (its texture versions are kept by keepVersions()).
    bool drawsLike(const DrawList& other) const;
    // Notes the version of every texture, for a later drawsLike() or changedAreas().
    void keepVersions();
    // True when quad `index` of this list draws what quad `shownIndex` of `shown` drew.
    bool drawsAs(std::size_t index, const DrawList& shown, std::size_t shownIndex) const;

private:
    std::optional<Rect> clip_;
    std::vector<DrawQuad> quads_;
    std::vector<std::uint64_t> versions_;
};

} // namespace hx

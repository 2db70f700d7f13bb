#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace hx {

class Texture;

struct DrawVertex {
    Vec2 position; // world (design) units
    Vec2 uv;       // texture coordinates, 0 to 1, v down from the image's top row
    Color4 color;  // multiplies the texture; the colour itself for untextured quads
};

// One quad; corners in the order bottom-left, bottom-right, top-left, top-right.
struct DrawQuad {
    Texture* texture = nullptr; // null: a solid quad
    DrawVertex corners[4];
};

// What one frame draws, in order, as built from the scene tree; the backend turns it into pixels.
// The textures are borrowed from the nodes: a list is drawn in the frame it was built in.
class DrawList {
public:
    void clear() { quads_.clear(); }
    void add(const DrawQuad& quad) { quads_.push_back(quad); }
    // A rectangle in local coordinates mapped by `world`, filled with `color`.
    void addRect(const Affine& world, const Rect& local, Color4 color);
    // A rectangle in local coordinates showing the part `pixels` of `texture` (texture pixels,
    // origin at the top left), tinted by `color`.
    void addImage(const Affine& world, const Rect& local, Texture* texture, const Rect& pixels, Color4 color);
    const std::vector<DrawQuad>& quads() const { return quads_; }

private:
    std::vector<DrawQuad> quads_;
};

} // namespace hx

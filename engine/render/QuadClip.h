#pragma once

#include "engine/render/DrawList.h"

#include <vector>

namespace hx {

// Appends to `out` what of `quad` lies inside `area`: the quad itself when it is wholly inside,
// nothing when it is wholly outside (or flat, or not a number), else the cut part with its
// texture coordinates and colours carried over. An upright quad stays one upright quad (renderers
// copy those as rectangles); a turned one becomes the triangles of the cut polygon. Quads are
// taken as parallelograms, as every node draws them.
void clipQuad(const DrawQuad& quad, const Rect& area, std::vector<DrawQuad>& out);

} // namespace hx

#include "engine/render/QuadClip.h"

#include <algorithm>
#include <cmath>

namespace hx {

namespace {

// A quad's plane: position, texture coordinates and colour vary affinely over a parallelogram,
// so any point of it has one set of them.
class QuadPlane {
public:
    explicit QuadPlane(const DrawQuad& quad)
        : base_(quad.corners[0]), across_(quad.corners[1]), up_(quad.corners[2]),
          u_(across_.position - base_.position), v_(up_.position - base_.position), det_(u_.x * v_.y - u_.y * v_.x),
          oneColor_(std::all_of(std::begin(quad.corners), std::end(quad.corners),
                                [&](const DrawVertex& corner) { return corner.color == base_.color; })) {}

    bool isFlat() const { return !(std::fabs(det_) > 0); }

    DrawVertex at(Vec2 point) const {
        Vec2 d = point - base_.position;
        float s = (d.x * v_.y - d.y * v_.x) / det_;
        float t = (u_.x * d.y - u_.y * d.x) / det_;
        DrawVertex vertex;
        vertex.position = point;
        vertex.uv = base_.uv + (across_.uv - base_.uv) * s + (up_.uv - base_.uv) * t;
        vertex.color = oneColor_ ? base_.color : colorAt(s, t);
        return vertex;
    }

private:
    Color4 colorAt(float s, float t) const {
        auto channel = [&](std::uint8_t base, std::uint8_t across, std::uint8_t up) {
            float value = base + (across - base) * s + (up - base) * t;
            return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
        };
        return {channel(base_.color.r, across_.color.r, up_.color.r), channel(base_.color.g, across_.color.g, up_.color.g),
                channel(base_.color.b, across_.color.b, up_.color.b), channel(base_.color.a, across_.color.a, up_.color.a)};
    }

    DrawVertex base_, across_, up_;
    Vec2 u_, v_;
    float det_;
    bool oneColor_;
};

bool isUpright(const DrawQuad& quad) {
    const DrawVertex* c = quad.corners;
    auto sameX = [&](int i, int j) { return c[i].position.x == c[j].position.x; };
    auto sameY = [&](int i, int j) { return c[i].position.y == c[j].position.y; };
    return (sameY(0, 1) && sameY(2, 3) && sameX(0, 2) && sameX(1, 3)) ||
           (sameX(0, 1) && sameX(2, 3) && sameY(0, 2) && sameY(1, 3));
}

// Written so that a bound that is not a number counts as outside.
bool overlaps(const Rect& box, const Rect& area) {
    return box.minX() < area.maxX() && box.maxX() > area.minX() && box.minY() < area.maxY() && box.maxY() > area.minY();
}

bool holds(const Rect& area, const Rect& box) {
    return box.minX() >= area.minX() && box.maxX() <= area.maxX() && box.minY() >= area.minY() &&
           box.maxY() <= area.maxY();
}

// Each corner pulled into the area keeps its place in the quad.
void clipUpright(const DrawQuad& quad, const QuadPlane& plane, const Rect& area, std::vector<DrawQuad>& out) {
    DrawQuad cut = quad;
    for (DrawVertex& corner : cut.corners) {
        Vec2 inside{std::clamp(corner.position.x, area.minX(), area.maxX()),
                    std::clamp(corner.position.y, area.minY(), area.maxY())};
        if (inside != corner.position) corner = plane.at(inside);
    }
    if (!QuadPlane(cut).isFlat()) out.push_back(cut);
}

// One step of polygon clipping: keeps the side of the line where `inside` holds.
template <typename Inside, typename Cross>
std::vector<Vec2> keepSide(const std::vector<Vec2>& polygon, Inside inside, Cross cross) {
    std::vector<Vec2> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vec2 from = polygon[i], to = polygon[(i + 1) % polygon.size()];
        if (inside(from)) kept.push_back(from);
        if (inside(from) != inside(to)) kept.push_back(cross(from, to));
    }
    return kept;
}

std::vector<Vec2> clipPolygon(std::vector<Vec2> polygon, const Rect& area) {
    auto atX = [](float x) {
        return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](float y) {
        return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    polygon = keepSide(polygon, [&](Vec2 p) { return p.x >= area.minX(); }, atX(area.minX()));
    polygon = keepSide(polygon, [&](Vec2 p) { return p.x <= area.maxX(); }, atX(area.maxX()));
    polygon = keepSide(polygon, [&](Vec2 p) { return p.y >= area.minY(); }, atY(area.minY()));
    polygon = keepSide(polygon, [&](Vec2 p) { return p.y <= area.maxY(); }, atY(area.maxY()));
    return polygon;
}

// The cut polygon as a fan of triangles, two to a quad (the last one alone when their count is odd).
void clipTurned(const DrawQuad& quad, const QuadPlane& plane, const Rect& area, std::vector<DrawQuad>& out) {
    const DrawVertex* c = quad.corners;
    std::vector<Vec2> polygon =
        clipPolygon({c[0].position, c[1].position, c[3].position, c[2].position}, area);
    auto vertexAt = [&](Vec2 point) {
        for (const DrawVertex& corner : quad.corners)
            if (corner.position == point) return corner;
        return plane.at(point);
    };
    for (std::size_t k = 1; k + 1 < polygon.size(); k += 2) {
        DrawQuad part;
        part.texture = quad.texture;
        part.corners[0] = vertexAt(polygon[k]);
        part.corners[1] = vertexAt(polygon[k + 1]);
        part.corners[2] = vertexAt(polygon[0]);
        part.corners[3] = vertexAt(polygon[std::min(k + 2, polygon.size() - 1)]);
        out.push_back(part);
    }
}

} // namespace

Rect boundsOf(const DrawQuad& quad) {
    float minX = quad.corners[0].position.x, maxX = minX;
    float minY = quad.corners[0].position.y, maxY = minY;
    for (const DrawVertex& corner : quad.corners) {
        minX = std::min(minX, corner.position.x);
        maxX = std::max(maxX, corner.position.x);
        minY = std::min(minY, corner.position.y);
        maxY = std::max(maxY, corner.position.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void clipQuad(const DrawQuad& quad, const Rect& area, std::vector<DrawQuad>& out) {
    auto finite = [](const DrawVertex& corner) { return std::isfinite(corner.position.x) && std::isfinite(corner.position.y); };
    if (!std::all_of(std::begin(quad.corners), std::end(quad.corners), finite)) return;
    Rect box = boundsOf(quad);
    if (!overlaps(box, area)) return;
    if (holds(area, box)) {
        out.push_back(quad);
        return;
    }
    QuadPlane plane(quad);
    if (plane.isFlat()) return;
    if (isUpright(quad))
        clipUpright(quad, plane, area, out);
    else
        clipTurned(quad, plane, area, out);
}

} // namespace hx

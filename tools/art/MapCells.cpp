#include "Art.h"
#include "MapPath.h"
#include "Paint.h"
#include "Random.h"
#include "Shapes.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace art {

namespace {

constexpr Color kRoadEdge = Color::hex(0x9A6A3C);
constexpr Color kRoadSide = Color::hex(0xE2BE84);
constexpr Color kRoadTop = Color::hex(0xFBE9C0);
constexpr Color kCobble = Color::hex(0xD9B57C);

struct Point {
    double x, y;
};

// The road's centre line in image coordinates (y down), reaching past both edges: the straight
// runs there are the same in every cell, so strokes cut at the edge match their neighbours.
std::vector<Point> roadLine(int texture) {
    std::vector<Point> points;
    double from = texture == 1 ? kRoadStart : -60;
    for (double y = from; y <= kCellHeight + 60; y += 4) points.push_back({roadX(texture, y), kCellHeight - y});
    return points;
}

void tracePolyline(cairo_t* cr, const std::vector<Point>& line) {
    cairo_new_path(cr);
    for (const Point& p : line) cairo_line_to(cr, p.x, p.y);
}

void strokeRoad(cairo_t* cr, const std::vector<Point>& line, double width, const Color& colour) {
    tracePolyline(cr, line);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setSource(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Flat stones set into the road. None crosses the cell's edge, where it would be cut in half.
void cobbles(cairo_t* cr, const std::vector<Point>& line, int texture) {
    Random rng(static_cast<std::uint64_t>(texture) * 7919);
    double travelled = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        Point a = line[i - 1], b = line[i];
        double len = std::hypot(b.x - a.x, b.y - a.y);
        travelled += len;
        if (travelled < 26) continue;
        travelled = 0;
        double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
        for (int k = 0; k < 3; ++k) {
            double side = rng.uniform(-36, 36), r = rng.uniform(6, 11);
            double x = b.x + nx * side + rng.uniform(-6, 6), y = b.y + ny * side + rng.uniform(-6, 6);
            if (y < r + 3 || y > kCellHeight - r - 3) continue;
            ellipse(cr, x, y + 1.5, r, r * 0.75);
            setSource(cr, kRoadEdge.withAlpha(0.25));
            cairo_fill(cr);
            ellipse(cr, x, y, r, r * 0.75);
            fillVertical(cr, y - r, y + r, kCobble.lighter(0.35), kCobble);
            cairo_new_path(cr);
        }
    }
}

// The first cell's road begins on a round clearing at the foot of the map.
constexpr double kClearingX = kRoadCentre, kClearingY = kCellHeight - kRoadStart + 20;

// One layer of the road (and of the first cell's clearing), `grow` wider than the road's middle.
void roadLayer(cairo_t* cr, const std::vector<Point>& line, int texture, double grow, const Color& colour) {
    strokeRoad(cr, line, kRoadWidth + grow, colour);
    if (texture != 1) return;
    ellipse(cr, kClearingX, kClearingY, 104 + grow / 2, 80 + grow / 2);
    setSource(cr, colour);
    cairo_fill(cr);
}

Canvas mapCell(int texture) {
    Canvas c(static_cast<int>(kCellWidth), static_cast<int>(kCellHeight));
    cairo_t* cr = c.cr();
    std::vector<Point> line = roadLine(texture);
    softShadow(cr, {0, -80, kCellWidth, kCellHeight + 160}, [&](cairo_t* t) {
        roadLayer(t, line, texture, 8, kBlack);
    }, kBlack.withAlpha(0.28), 9, 0, 9);
    roadLayer(cr, line, texture, 8, kRoadEdge);
    roadLayer(cr, line, texture, -4, kRoadSide);
    roadLayer(cr, line, texture, -22, kRoadTop);
    cobbles(cr, line, texture);
    return c;
}

// A leafy twig growing in from the side of a map cell; `mirrored` grows it from the right edge.
Canvas leafBranch(std::uint64_t seed, const Color& leafColour, bool berries, bool mirrored) {
    constexpr int kW = 240, kH = 200;
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    if (mirrored) {
        cairo_translate(cr, kW, 0);
        cairo_scale(cr, -1, 1);
    }
    Random rng(seed);
    const Color stem = Color::hex(0x6B4A2B);
    auto twig = [&](cairo_t* t) {
        cairo_new_path(t);
        cairo_move_to(t, -10, 110);
        cairo_curve_to(t, 60, 100, 120, 70, 215, 84);
        cairo_set_line_cap(t, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(t, 9);
        cairo_stroke(t);
    };
    struct Leaf {
        double x, y, angle, length;
    };
    std::vector<Leaf> leaves;
    for (int i = 0; i < 9; ++i) {
        double t = 0.12 + i * 0.1;
        double x = -10 + t * 225, y = 110 - t * 30 + std::sin(t * 3) * 4;
        double up = i % 2 == 0 ? -1 : 1;
        double angle = up * rng.uniform(0.5, 1.1) + rng.uniform(-0.15, 0.15);
        leaves.push_back({x, y, angle, rng.uniform(58, 78) * (1 - t * 0.25)});
    }
    auto leafShape = [](cairo_t* t, const Leaf& l) {
        double cx = l.x + std::cos(l.angle) * l.length * 0.5, cy = l.y + std::sin(l.angle) * l.length * 0.5;
        leaf(t, cx, cy, l.length, l.length * 0.42, l.angle);
    };
    softShadow(cr, {0, 0, kW, kH}, [&](cairo_t* t) {
        twig(t);
        for (const Leaf& l : leaves) {
            leafShape(t, l);
            cairo_fill(t);
        }
    }, kBlack.withAlpha(0.3), 5, 3, 6);
    setSource(cr, stem);
    twig(cr);
    for (const Leaf& l : leaves) {
        Color tone = leafColour.mix(leafColour.lighter(0.3), rng.uniform(0, 1));
        cairo_new_path(cr);
        leafShape(cr, l);
        cairo_pattern_t* p = cairo_pattern_create_linear(l.x, l.y, l.x + std::cos(l.angle) * l.length,
                                                         l.y + std::sin(l.angle) * l.length);
        addStop(p, 0, tone.darker(0.25));
        addStop(p, 1, tone.lighter(0.2));
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        strokeKeep(cr, tone.darker(0.45), 1.5);
        cairo_new_path(cr);
        cairo_move_to(cr, l.x, l.y);
        cairo_line_to(cr, l.x + std::cos(l.angle) * l.length * 0.85, l.y + std::sin(l.angle) * l.length * 0.85);
        setSource(cr, tone.lighter(0.45).withAlpha(0.8));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    if (berries) {
        for (int i = 0; i < 3; ++i) {
            double x = 150 + i * 16, y = 104 + (i % 2) * 12;
            glossyBall(cr, x, y, 9, Color::hex(0xE8303A));
        }
    }
    return c;
}

// The sign under the fog of the last map cell.
Canvas comingSoonSign() {
    constexpr int kW = 440, kH = 190;
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    const Color wood = Color::hex(0xB5773E);
    auto board = [](cairo_t* t) {
        roundedRect(t, 20, 30, 400, 130, 30);
        cairo_fill(t);
    };
    softShadow(cr, {0, 0, kW, kH}, board, kBlack.withAlpha(0.4), 8, 0, 8);
    roundedRect(cr, 20, 30, 400, 130, 30);
    fillVertical(cr, 30, 160, wood.lighter(0.25), wood.darker(0.2));
    strokeKeep(cr, wood.darker(0.5), 6);
    cairo_new_path(cr);
    // Grain.
    for (double y : {62.0, 84.0, 110.0, 132.0}) {
        cairo_move_to(cr, 40, y);
        cairo_curve_to(cr, 150, y - 6, 280, y + 6, 400, y - 2);
    }
    setSource(cr, wood.darker(0.3).withAlpha(0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, 34, 44, 372, 102, 20);
    strokeKeep(cr, wood.lighter(0.35).withAlpha(0.6), 3);
    cairo_new_path(cr);
    for (double x : {50.0, 390.0}) {
        circle(cr, x, 95, 7);
        setSource(cr, wood.darker(0.55));
        cairo_fill(cr);
    }
    TextStyle style;
    style.size = fitTextSize(cr, "COMING SOON", 320, 50);
    style.top = Color::hex(0xFFF6C8);
    style.bottom = Color::hex(0xFFC83A);
    style.outline = Color::hex(0x5A2E0E);
    style.outlineWidth = 5;
    outlinedText(cr, "COMING SOON", kW / 2.0, 96, style);
    sparkle(cr, 400, 36, 18, Color::hex(0xFFF2A0));
    sparkle(cr, 44, 150, 13, Color::hex(0xFFF2A0));
    return c;
}

} // namespace

void makeMapCells(const Output& out) {
    for (int texture = 1; texture <= 3; ++texture)
        out.png(mapCell(texture), "section/Checkpointbg" + std::to_string(texture) + ".png");
    // The map hangs 1 to 3 on the left edge of a cell and 5 or 6 on the right.
    out.png(leafBranch(1, Color::hex(0x4CAF3C), false, false), "section/ye_1.png");
    out.png(leafBranch(2, Color::hex(0x7CC63A), true, false), "section/ye_2.png");
    out.png(leafBranch(3, Color::hex(0x2E9C5A), false, false), "section/ye_3.png");
    out.png(leafBranch(5, Color::hex(0x5DB83A), false, true), "section/ye_5.png");
    out.png(leafBranch(6, Color::hex(0x3FA650), true, true), "section/ye_6.png");
    out.png(comingSoonSign(), "GameUI/Comerightaway.png");
}

} // namespace art

#include "Bubbles.h"

#include "Art.h"
#include "Paint.h"
#include "Random.h"
#include "Shapes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace art {

namespace {

enum class Mark { Heart, Diamond, Star, Leaf, Drop, Moon, Dot };

struct BubbleLook {
    Color body;
    Color mark; // lighter than the body on dark colours, darker on the light ones
    Mark shape;
};

// Hues far apart, and each with its own silhouette so that no one has to tell them by colour.
constexpr std::array<BubbleLook, 7> kLooks{{
    {Color::hex(0xE8303A), Color::hex(0xFFD2D4), Mark::Heart},
    {Color::hex(0xFF8A14), Color::hex(0xFFF0D8), Mark::Diamond},
    {Color::hex(0xFFD21E), Color::hex(0xB86A00), Mark::Star},
    {Color::hex(0x3DBA3A), Color::hex(0xDDFFD0), Mark::Leaf},
    {Color::hex(0x2A7FF0), Color::hex(0xD6ECFF), Mark::Drop},
    {Color::hex(0x9146D8), Color::hex(0xF0DCFF), Mark::Moon},
    {Color::hex(0xFF5FAE), Color::hex(0xFFF0F8), Mark::Dot},
}};

constexpr Color kLostGrey = Color::hex(0x9BA4AE);
constexpr Color kStone = Color::hex(0x8A7868);
constexpr int kBubbleSize = 66;
constexpr int kDotSize = 20;
constexpr int kMarkerSize = 66;

void markPath(cairo_t* cr, Mark shape, double cx, double cy, double r) {
    switch (shape) {
    case Mark::Heart: heart(cr, cx, cy, r * 1.15); break;
    case Mark::Diamond: diamond(cr, cx, cy, r * 1.2); break;
    case Mark::Star: star(cr, cx, cy + r * 0.04, r * 0.62, r * 0.27, 5); break;
    case Mark::Leaf: leaf(cr, cx, cy, r * 1.3, r * 0.6, -std::numbers::pi / 4); break;
    case Mark::Drop: drop(cr, cx, cy - r * 0.04, r * 1.25); break;
    case Mark::Moon: crescent(cr, cx - r * 0.06, cy + r * 0.04, r * 1.08); break;
    case Mark::Dot: circle(cr, cx, cy, r * 0.38); break;
    }
}

void paintMark(cairo_t* cr, const BubbleLook& look, double cx, double cy, double r) {
    cairo_new_path(cr);
    markPath(cr, look.shape, cx, cy, r);
    fillVertical(cr, cy - r * 0.5, cy + r * 0.5, look.mark, look.mark.mix(look.body, 0.25));
    strokeKeep(cr, look.body.darker(0.4).withAlpha(0.7), r * 0.05);
    cairo_new_path(cr);
}

// Matte rock: speckles and cracks instead of gloss, so it never reads as a playing colour.
void drawStone(cairo_t* cr, double cx, double cy, double r) {
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    addStop(body, 0, kStone.lighter(0.35));
    addStop(body, 0.7, kStone);
    addStop(body, 1, kStone.darker(0.5));
    circle(cr, cx, cy, r);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);

    cairo_save(cr);
    cairo_clip(cr);
    Random rng(8);
    for (int i = 0; i < 28; ++i) {
        double a = rng.uniform(0, 2 * std::numbers::pi), d = r * std::sqrt(rng.uniform(0, 1));
        circle(cr, cx + d * std::cos(a), cy + d * std::sin(a), rng.uniform(0.04, 0.12) * r);
        setSource(cr, rng.chance(0.5) ? kStone.darker(0.35).withAlpha(0.5) : kStone.lighter(0.35).withAlpha(0.5));
        cairo_fill(cr);
    }
    setSource(cr, kStone.darker(0.6));
    cairo_set_line_width(cr, r * 0.06);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx - r * 0.15, cy - r * 0.95);
    cairo_line_to(cr, cx - r * 0.05, cy - r * 0.45);
    cairo_line_to(cr, cx - r * 0.3, cy - r * 0.1);
    cairo_line_to(cr, cx - r * 0.1, cy + r * 0.3);
    cairo_move_to(cr, cx - r * 0.05, cy - r * 0.45);
    cairo_line_to(cr, cx + r * 0.35, cy - r * 0.25);
    cairo_move_to(cr, cx + r * 0.5, cy + r * 0.3);
    cairo_line_to(cr, cx + r * 0.2, cy + r * 0.55);
    cairo_line_to(cr, cx + r * 0.25, cy + r * 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);

    circle(cr, cx, cy, r - 0.75);
    setSource(cr, kStone.darker(0.65));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    specular(cr, cx - r * 0.38, cy - r * 0.42, r * 0.3, r * 0.16, 0.35);
}

// Landing marker: a dashed ring that reads on light and dark play fields alike.
Canvas landingMarker() {
    Canvas c(kMarkerSize, kMarkerSize);
    cairo_t* cr = c.cr();
    double mid = kMarkerSize / 2.0, r = mid - 6;
    auto ring = [&](cairo_t* t) {
        circle(t, mid, mid, r);
        cairo_set_line_width(t, 5);
        cairo_stroke(t);
    };
    softShadow(cr, {0, 0, kMarkerSize * 1.0, kMarkerSize * 1.0}, ring, Color::hex(0x102040, 0.6), 2.5);
    circle(cr, mid, mid, r);
    setSource(cr, kWhite.withAlpha(0.28));
    cairo_fill_preserve(cr);
    double dash = 2 * std::numbers::pi * r / 12;
    cairo_set_dash(cr, &dash, 1, 0);
    strokeKeep(cr, kWhite, 3.5);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    circle(cr, mid, mid, 5);
    setSource(cr, kWhite);
    cairo_fill(cr);
    return c;
}

} // namespace

Color bubbleColor(int id) { return kLooks.at(static_cast<std::size_t>(id - 1)).body; }

void drawBubble(cairo_t* cr, double cx, double cy, double r, int id) {
    if (id == 8) {
        drawStone(cr, cx, cy, r);
    } else if (id >= 1 && id <= 7) {
        const BubbleLook& look = kLooks[static_cast<std::size_t>(id - 1)];
        glossyBall(cr, cx, cy, r, look.body, [&](cairo_t* c) { paintMark(c, look, cx, cy + r * 0.04, r * 0.92); });
    } else {
        glossyBall(cr, cx, cy, r, kLostGrey);
    }
}

void makeBubbles(const Output& out) {
    for (int id = 1; id <= 9; ++id) {
        Canvas c(kBubbleSize, kBubbleSize);
        drawBubble(c.cr(), kBubbleSize / 2.0, kBubbleSize / 2.0, kBubbleSize / 2.0 - 0.5, id);
        out.png(c, "ball/bubble_" + std::to_string(id) + ".png");
    }
    // The aim line takes the colour of the next shot, always a playing colour.
    for (int id = 1; id <= 7; ++id) {
        Canvas c(kDotSize, kDotSize);
        glossyBall(c.cr(), kDotSize / 2.0, kDotSize / 2.0, kDotSize / 2.0 - 1.5, bubbleColor(id));
        out.png(c, "ball/bubbleline_" + std::to_string(id) + ".png");
    }
    out.png(landingMarker(), "ball/fuzhuxiangweiduan.png");
}

} // namespace art

#pragma once

#include "Color.h"

#include <cairo.h>

#include <functional>
#include <string>

// Painting helpers shared by every image, so that one change restyles them all.
namespace art {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

// Paints an opaque silhouette; the helpers below turn it into a shadow or a glow.
using Painter = std::function<void(cairo_t*)>;

// Fills the current path (keeping it) with a vertical gradient from `top` at y0 to `bottom` at y1.
void fillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom);
// Strokes the current path (keeping it).
void strokeKeep(cairo_t* cr, const Color& colour, double width);

// A blurred copy of the silhouette under the current drawing. `bounds` (user space) must hold
// the silhouette; `blur` is the blur radius in user units.
void softShadow(cairo_t* cr, Box bounds, const Painter& silhouette, const Color& colour, double blur,
                double dx = 0, double dy = 0);

// A shaded, glossy body lit from the upper left: the look of every bubble, gem and round button.
// `path` adds the outline of a shape about (cx, cy) that reaches about r from it. `inlay` (a mark
// or an icon) is painted on the body, under the gloss, so it looks set into the surface.
void glossyShape(cairo_t* cr, const Painter& path, double cx, double cy, double r, const Color& base,
                 const Painter& inlay = {});
void glossyBall(cairo_t* cr, double cx, double cy, double r, const Color& base, const Painter& inlay = {});
// A white highlight ellipse leaning to the upper left, as a glossy surface catches the light.
void specular(cairo_t* cr, double cx, double cy, double rx, double ry, double strength);
// A four-pointed twinkle.
void sparkle(cairo_t* cr, double cx, double cy, double r, const Color& colour);

struct TextStyle {
    double size = 48;
    Color top = kWhite;     // fill at the top of the glyphs
    Color bottom = kWhite;  // fill at the baseline
    Color outline = kBlack; // thick outer outline, none when outlineWidth is 0
    double outlineWidth = 0;
    Color rim = kWhite;     // thin ring between the outline and the fill
    double rimWidth = 0;
    Color shadow = {0, 0, 0, 0}; // soft drop shadow when its alpha is above 0
    double shadowOffset = 0;
};

// Big outlined words (praise, titles): a coloured outline, a white rim inside it and a drop shadow.
TextStyle headlineStyle(double size, const Color& top, const Color& bottom, const Color& outline);

void selectFont(cairo_t* cr, double size);
// Width of the text's ink at the style's size.
double textWidth(cairo_t* cr, const std::string& text, double size);
// The largest size up to `size` at which the text fits `maxWidth`.
double fitTextSize(cairo_t* cr, const std::string& text, double maxWidth, double size);
// Text centred on (cx, cy) by its ink.
void outlinedText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);
// Text whose baseline starts at (x, baseline): digit cells use it so every glyph shares a baseline.
void outlinedTextAt(cairo_t* cr, const std::string& text, double x, double baseline, const TextStyle& style);

} // namespace art

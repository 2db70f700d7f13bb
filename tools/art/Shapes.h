#pragma once

#include <cairo.h>

// Path builders: each adds one closed sub-path to the current path, centred where given, so the
// same shape can be filled, stroked, clipped or used as a silhouette.
namespace art {

// A quadratic curve from the current point (cairo has only cubic ones).
void quadTo(cairo_t* cr, double cx, double cy, double x, double y);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A regular polygon; the first corner points along `rotation` (radians, 0 = right, y down).
void polygon(cairo_t* cr, double cx, double cy, double r, int corners, double rotation);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
// The shapes below fit a box of `size` across.
void heart(cairo_t* cr, double cx, double cy, double size);
void diamond(cairo_t* cr, double cx, double cy, double size);
void drop(cairo_t* cr, double cx, double cy, double size);
void crescent(cairo_t* cr, double cx, double cy, double size);
// A pointed leaf `length` long, lying along `angle`.
void leaf(cairo_t* cr, double cx, double cy, double length, double width, double angle);

} // namespace art

#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace art {

namespace {
constexpr double kPi = std::numbers::pi;
}

void quadTo(cairo_t* cr, double cx, double cy, double x, double y) {
    double x0, y0;
    cairo_get_current_point(cr, &x0, &y0);
    cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x), y + 2.0 / 3 * (cy - y), x, y);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    double r = std::fmin(radius, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

void polygon(cairo_t* cr, double cx, double cy, double r, int corners, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < corners; ++i) {
        double a = rotation + 2 * kPi * i / corners;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = -kPi / 2 + kPi * i / points;
        double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy + size * 0.04);
    cairo_scale(cr, size, size);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0.42);
    cairo_curve_to(cr, -0.62, 0.02, -0.46, -0.58, 0, -0.26);
    cairo_curve_to(cr, 0.46, -0.58, 0.62, 0.02, 0, 0.42);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void diamond(cairo_t* cr, double cx, double cy, double size) {
    double w = size * 0.4, h = size * 0.5;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - h);
    cairo_line_to(cr, cx + w, cy);
    cairo_line_to(cr, cx, cy + h);
    cairo_line_to(cr, cx - w, cy);
    cairo_close_path(cr);
}

void drop(cairo_t* cr, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.1, -0.3, 0.32, -0.1, 0.32, 0.15);
    cairo_arc(cr, 0, 0.15, 0.32, 0, kPi);
    cairo_curve_to(cr, -0.32, -0.1, -0.1, -0.3, 0, -0.5);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void crescent(cairo_t* cr, double cx, double cy, double size) {
    // The outer disc minus a disc shifted up and right; the two arcs meet where the circles cross.
    double r = size * 0.5, cutR = r * 0.86;
    double dx = r * 0.42, dy = -r * 0.3, d = std::hypot(dx, dy);
    double along = (d * d + r * r - cutR * cutR) / (2 * d);
    double half = std::acos(along / r);
    double axis = std::atan2(dy, dx);
    double cutHalf = std::acos((d - along) / cutR);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, axis + half, axis - half + 2 * kPi);
    cairo_arc_negative(cr, cx + dx, cy + dy, cutR, axis + kPi + cutHalf - 2 * kPi, axis + kPi - cutHalf - 2 * kPi);
    cairo_close_path(cr);
}

void leaf(cairo_t* cr, double cx, double cy, double length, double width, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    double l = length / 2, w = width * 0.75;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -l, 0);
    cairo_curve_to(cr, -l / 2, -w, l / 2, -w, l, 0);
    cairo_curve_to(cr, l / 2, w, -l / 2, w, -l, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

} // namespace art

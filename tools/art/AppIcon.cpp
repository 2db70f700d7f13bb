// The desktop icon: three bubbles of the game's colours clustered on a rounded night-blue tile,
// drawn once as vectors and rendered at each size, so every size and the SVG show the same.
#include "Art.h"
#include "Bubbles.h"
#include "Paint.h"
#include "Shapes.h"

#include <cairo-svg.h>

#include <cmath>
#include <stdexcept>

namespace art {

namespace {
constexpr double kDesign = 256; // the icon is drawn on a 256-unit square and scaled
constexpr int kPngSizes[] = {48, 128, 256};

void drawIcon(cairo_t* cr) {
    roundedRect(cr, 8, 8, kDesign - 16, kDesign - 16, 44);
    fillVertical(cr, 8, kDesign - 8, Color::hex(0x2a4f9e), Color::hex(0x142a5c));
    strokeKeep(cr, Color::hex(0x7fb2ff, 0.9), 6);
    cairo_new_path(cr);
    // A pyramid of three, as on a board's ceiling: two on top, one shot up below.
    const double r = 50;
    drawBubble(cr, 128 - r, 92, r, 1);
    drawBubble(cr, 128 + r, 92, r, 5);
    drawBubble(cr, 128, 92 + r * std::sqrt(3.0), r, 3);
    sparkle(cr, 206, 196, 16, kWhite);
}
} // namespace

void makeAppIcons(const Output& out) {
    for (int size : kPngSizes) {
        Canvas c(size, size);
        cairo_scale(c.cr(), size / kDesign, size / kDesign);
        drawIcon(c.cr());
        out.png(c, "icons/hexpop-" + std::to_string(size) + ".png");
    }
    const std::filesystem::path svg = out.assets / "icons/hexpop.svg";
    std::filesystem::create_directories(svg.parent_path());
    cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), kDesign, kDesign);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + svg.string() + ": " + cairo_status_to_string(status));
}

} // namespace art

#include "Paint.h"

#include "Canvas.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace art {

namespace {

// One box-blur pass over premultiplied ARGB pixels, along rows (step 1) or columns (step = row).
void boxPass(std::uint8_t* data, int count, int lines, int lineStride, int step, int radius) {
    std::vector<std::uint8_t> line(static_cast<std::size_t>(count) * 4);
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        std::uint8_t* base = data + static_cast<std::ptrdiff_t>(l) * lineStride;
        for (int i = 0; i < count; ++i)
            std::copy_n(base + static_cast<std::ptrdiff_t>(i) * step, 4, &line[static_cast<std::size_t>(i) * 4]);
        for (int c = 0; c < 4; ++c) {
            auto at = [&](int i) -> int {
                return (i < 0 || i >= count) ? 0 : line[static_cast<std::size_t>(i) * 4 + static_cast<std::size_t>(c)];
            };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += at(i);
            for (int i = 0; i < count; ++i) {
                base[static_cast<std::ptrdiff_t>(i) * step + c] = static_cast<std::uint8_t>(sum / window);
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
    }
}

// Three box passes each way approximate a Gaussian of about `radius`.
void blur(cairo_surface_t* surface, int radius) {
    if (radius < 1) return;
    cairo_surface_flush(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int passRadius = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(data, w, h, stride, 4, passRadius);
        boxPass(data, h, w, 4, stride, passRadius);
    }
    cairo_surface_mark_dirty(surface);
}

// The device-space rectangle covering a user-space box.
Box deviceBounds(cairo_t* cr, Box b) {
    double xs[4] = {b.x, b.x + b.w, b.x, b.x + b.w}, ys[4] = {b.y, b.y, b.y + b.h, b.y + b.h};
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        x0 = std::min(x0, xs[i]), y0 = std::min(y0, ys[i]);
        x1 = std::max(x1, xs[i]), y1 = std::max(y1, ys[i]);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

void fillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0, top);
    addStop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void strokeKeep(cairo_t* cr, const Color& colour, double width) {
    setSource(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

void softShadow(cairo_t* cr, Box bounds, const Painter& silhouette, const Color& colour, double blurRadius,
                double dx, double dy) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
    int radius = static_cast<int>(std::lround(blurRadius * scale));
    Box dev = deviceBounds(cr, bounds);
    int margin = 2 * radius + 2;
    int x0 = static_cast<int>(std::floor(dev.x)) - margin, y0 = static_cast<int>(std::floor(dev.y)) - margin;
    int w = static_cast<int>(std::ceil(dev.w)) + 2 * margin, h = static_cast<int>(std::ceil(dev.h)) + 2 * margin;

    Canvas mask(w, h);
    m.x0 -= x0;
    m.y0 -= y0;
    cairo_set_matrix(mask.cr(), &m);
    silhouette(mask.cr());
    blur(mask.surface(), radius);

    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    setSource(cr, colour);
    cairo_mask_surface(cr, mask.surface(), x0, y0);
    cairo_restore(cr);
}

void specular(cairo_t* cr, double cx, double cy, double rx, double ry, double strength) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -std::numbers::pi / 5);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, -0.2, 0, 0, 0, 1);
    addStop(p, 0, kWhite.withAlpha(0.95 * strength));
    addStop(p, 0.55, kWhite.withAlpha(0.55 * strength));
    addStop(p, 1, kWhite.withAlpha(0));
    circle(cr, 0, 0, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void glossyShape(cairo_t* cr, const Painter& path, double cx, double cy, double r, const Color& base,
                 const Painter& inlay) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    // Body: lit from the upper left, falling into a deep rim.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.32, cy - r * 0.38, r * 0.05, cx, cy, r);
    addStop(body, 0, base.lighter(0.55));
    addStop(body, 0.45, base);
    addStop(body, 0.85, base.darker(0.22));
    addStop(body, 1, base.darker(0.45));
    cairo_set_source(cr, body);
    cairo_paint(cr);
    cairo_pattern_destroy(body);
    // Light bouncing back into the lower right.
    cairo_pattern_t* bounce = cairo_pattern_create_radial(cx + r * 0.3, cy + r * 0.55, 0, cx + r * 0.3, cy + r * 0.55, r * 0.55);
    addStop(bounce, 0, base.lighter(0.5).withAlpha(0.55));
    addStop(bounce, 1, base.lighter(0.5).withAlpha(0));
    cairo_set_source(cr, bounce);
    cairo_paint(cr);
    cairo_pattern_destroy(bounce);
    if (inlay) inlay(cr);
    // The rim, inside the outline only (the clip cuts the outer half of the stroke).
    cairo_new_path(cr);
    path(cr);
    strokeKeep(cr, base.darker(0.55).withAlpha(0.8), std::max(3.0, r * 0.1));
    cairo_new_path(cr);
    cairo_restore(cr);

    specular(cr, cx - r * 0.36, cy - r * 0.42, r * 0.36, r * 0.2, 1);
    circle(cr, cx + r * 0.42, cy - r * 0.3, r * 0.07);
    setSource(cr, kWhite.withAlpha(0.7));
    cairo_fill(cr);
}

void glossyBall(cairo_t* cr, double cx, double cy, double r, const Color& base, const Painter& inlay) {
    glossyShape(cr, [&](cairo_t* c) { circle(c, cx, cy, r); }, cx, cy, r, base, inlay);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, const Color& colour) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        double a = std::numbers::pi / 2 * i;
        double b = a + std::numbers::pi / 4;
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
        cairo_line_to(cr, r * 0.18 * std::cos(b), r * 0.18 * std::sin(b));
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    addStop(p, 0, kWhite);
    addStop(p, 0.4, colour);
    addStop(p, 1, colour.withAlpha(0.3));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

TextStyle headlineStyle(double size, const Color& top, const Color& bottom, const Color& outline) {
    TextStyle s;
    s.size = size;
    s.top = top;
    s.bottom = bottom;
    s.outline = outline;
    s.outlineWidth = size * 0.09;
    s.rim = kWhite;
    s.rimWidth = size * 0.045;
    s.shadow = kBlack.withAlpha(0.45);
    s.shadowOffset = size * 0.07;
    return s;
}

void selectFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& text, double size) {
    cairo_save(cr);
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    return e.width;
}

double fitTextSize(cairo_t* cr, const std::string& text, double maxWidth, double size) {
    double w = textWidth(cr, text, size);
    return w > maxWidth ? size * maxWidth / w : size;
}

void outlinedText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) {
    cairo_save(cr);
    selectFont(cr, style.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    outlinedTextAt(cr, text, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing, style);
}

void outlinedTextAt(cairo_t* cr, const std::string& text, double x, double baseline, const TextStyle& style) {
    cairo_save(cr);
    selectFont(cr, style.size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    auto textPath = [&](cairo_t* c) {
        selectFont(c, style.size);
        cairo_new_path(c);
        cairo_move_to(c, x, baseline);
        cairo_text_path(c, text.c_str());
    };
    double ring = style.outlineWidth + style.rimWidth;
    if (style.shadow.a > 0) {
        Box bounds{x - ring, baseline - fe.ascent - ring, textWidth(cr, text, style.size) + 2 * ring + style.size,
                   fe.ascent + fe.descent + 2 * ring};
        softShadow(cr, bounds, [&](cairo_t* c) {
            textPath(c);
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(c, 2 * ring);
            cairo_stroke_preserve(c);
            cairo_fill(c);
        }, style.shadow, style.size * 0.08, 0, style.shadowOffset);
    }
    textPath(cr);
    if (style.outlineWidth > 0) strokeKeep(cr, style.outline, 2 * ring);
    if (style.rimWidth > 0) strokeKeep(cr, style.rim, 2 * style.rimWidth);
    fillVertical(cr, baseline - fe.ascent * 0.8, baseline, style.top, style.bottom);
    cairo_new_path(cr);
    cairo_restore(cr);
}

} // namespace art

#pragma once

#include <cairo.h>

#include <cstdint>

namespace art {

// Straight (not premultiplied) colour, components 0 to 1.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Color hex(std::uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
    }
    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    constexpr Color mix(const Color& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    constexpr Color lighter(double t) const { return mix({1, 1, 1, a}, t); }
    constexpr Color darker(double t) const { return mix({0, 0, 0, a}, t); }
    // Mixes towards the colour's own grey: 1 gives a fully grey colour.
    constexpr Color desaturated(double t) const {
        double grey = r * 0.3 + g * 0.59 + b * 0.11;
        return mix({grey, grey, grey, a}, t);
    }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

inline void setSource(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
inline void addStop(cairo_pattern_t* p, double offset, const Color& c) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

} // namespace art

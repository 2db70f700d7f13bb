#include "Art.h"
#include "Paint.h"
#include "Random.h"
#include "Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

// The level map's far background: one tall scene, from a meadow at the bottom through forest,
// hills, mountains and clouds up to the night sky, cut into the five strips the map stacks.
namespace art {

namespace {

constexpr int kWidth = 720;
constexpr int kStripHeight = 4000;
constexpr int kStrips = 5;
constexpr double kSceneHeight = kStripHeight * kStrips;

// Heights are map heights (y up from the bottom of the scene); cairo draws with y down.
double down(double height) { return kSceneHeight - height; }

struct GroundStop {
    double height;
    Color colour;
};

constexpr std::array<GroundStop, 12> kGround{{
    {0, Color::hex(0x9FDC72)},     {3000, Color::hex(0x88CF60)},  {4300, Color::hex(0x5FAF4C)},
    {7700, Color::hex(0x43955A)},  {8700, Color::hex(0xA9D06C)},  {11500, Color::hex(0xCBC57E)},
    {12700, Color::hex(0xA2B4C6)}, {14300, Color::hex(0xDDE8F4)}, {15600, Color::hex(0xBDE2FA)},
    {17000, Color::hex(0x8CC6F0)}, {18500, Color::hex(0x7A82D6)}, {20000, Color::hex(0x2B2E70)},
}};

void paintGround(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, down(0), 0, down(kSceneHeight));
    for (const GroundStop& s : kGround) addStop(p, s.height / kSceneHeight, s.colour);
    cairo_rectangle(cr, 0, 0, kWidth, kSceneHeight);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Broad, faint light and shade patches, so the ground is not a flat gradient.
void paintPatches(cairo_t* cr) {
    Random rng(101);
    for (int i = 0; i < 260; ++i) {
        double h = rng.uniform(0, 16500), x = rng.uniform(-100, kWidth + 100);
        double rx = rng.uniform(120, 320), ry = rx * rng.uniform(0.35, 0.6);
        Color tone = rng.chance(0.5) ? kWhite.withAlpha(0.07) : kBlack.withAlpha(0.05);
        cairo_pattern_t* p = cairo_pattern_create_radial(x, down(h), 0, x, down(h), rx);
        addStop(p, 0, tone);
        addStop(p, 1, tone.withAlpha(0));
        ellipse(cr, x, down(h), rx, ry);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

void groundShadow(cairo_t* cr, double x, double y, double rx) {
    ellipse(cr, x, y, rx, rx * 0.28);
    setSource(cr, kBlack.withAlpha(0.16));
    cairo_fill(cr);
}

void flower(cairo_t* cr, double x, double y, double s, const Color& petal) {
    for (int i = 0; i < 5; ++i) {
        double a = 2 * std::numbers::pi * i / 5;
        circle(cr, x + std::cos(a) * s * 0.45, y + std::sin(a) * s * 0.45, s * 0.38);
    }
    setSource(cr, petal);
    cairo_fill_preserve(cr);
    strokeKeep(cr, petal.darker(0.25), 1);
    cairo_new_path(cr);
    circle(cr, x, y, s * 0.28);
    setSource(cr, Color::hex(0xFFC21A));
    cairo_fill(cr);
}

void tuft(cairo_t* cr, double x, double y, double s, const Color& grass) {
    for (int i = -2; i <= 2; ++i) {
        double tipX = x + i * s * 0.35, tipY = y - s * (1 - std::abs(i) * 0.22);
        cairo_move_to(cr, x + i * s * 0.12 - s * 0.1, y);
        quadTo(cr, x + i * s * 0.2, y - s * 0.5, tipX, tipY);
        quadTo(cr, x + i * s * 0.15, y - s * 0.45, x + i * s * 0.12 + s * 0.1, y);
        cairo_close_path(cr);
    }
    fillVertical(cr, y - s, y, grass.lighter(0.25), grass.darker(0.2));
    cairo_new_path(cr);
}

// A cluster of discs shaded from the upper left: bushes, tree tops and clouds. `spread` is how
// far apart the discs sit, relative to the size.
void puffs(cairo_t* cr, double x, double y, double s, const Color& colour, int count, double spread, std::uint64_t seed) {
    Random rng(seed);
    std::vector<std::array<double, 3>> discs;
    for (int i = 0; i < count; ++i) {
        double t = count == 1 ? 0 : (i / (count - 1.0) - 0.5);
        discs.push_back({x + t * s * spread + rng.uniform(-0.08, 0.08) * s,
                         y - std::cos(t * 2.4) * s * 0.35 + rng.uniform(-0.06, 0.06) * s, s * rng.uniform(0.38, 0.5)});
    }
    for (const auto& d : discs) circle(cr, d[0], d[1], d[2]);
    setSource(cr, colour.darker(0.3));
    cairo_fill(cr);
    for (const auto& d : discs) {
        cairo_pattern_t* p = cairo_pattern_create_radial(d[0] - d[2] * 0.35, d[1] - d[2] * 0.4, 0, d[0], d[1], d[2]);
        addStop(p, 0, colour.lighter(0.35));
        addStop(p, 0.7, colour);
        addStop(p, 1, colour.darker(0.12));
        circle(cr, d[0], d[1], d[2] * 0.93);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

void bush(cairo_t* cr, double x, double y, double s, const Color& green, std::uint64_t seed) {
    groundShadow(cr, x, y, s * 0.75);
    puffs(cr, x, y - s * 0.35, s, green, 3, 1.0, seed);
}

void pond(cairo_t* cr, double x, double y, double s) {
    ellipse(cr, x, y, s * 1.05, s * 0.5);
    setSource(cr, Color::hex(0x6FA84A));
    cairo_fill(cr);
    ellipse(cr, x, y, s, s * 0.46);
    fillVertical(cr, y - s * 0.46, y + s * 0.46, Color::hex(0x3C9BE0), Color::hex(0x8AD4F7));
    cairo_new_path(cr);
    ellipse(cr, x - s * 0.3, y - s * 0.12, s * 0.35, s * 0.08);
    setSource(cr, kWhite.withAlpha(0.45));
    cairo_fill(cr);
    ellipse(cr, x + s * 0.45, y + s * 0.1, s * 0.16, s * 0.08);
    setSource(cr, Color::hex(0x47A83A));
    cairo_fill(cr);
}

void roundTree(cairo_t* cr, double x, double y, double s, const Color& green, std::uint64_t seed) {
    groundShadow(cr, x, y, s * 0.55);
    cairo_move_to(cr, x - s * 0.13, y);
    cairo_line_to(cr, x - s * 0.08, y - s * 0.55);
    cairo_line_to(cr, x + s * 0.08, y - s * 0.55);
    cairo_line_to(cr, x + s * 0.13, y);
    cairo_close_path(cr);
    fillVertical(cr, y - s * 0.55, y, Color::hex(0x8A5A32), Color::hex(0x5E3B1E));
    cairo_new_path(cr);
    puffs(cr, x, y - s * 0.72, s * 0.95, green, 3, 0.62, seed);
    puffs(cr, x, y - s * 1.1, s * 0.75, green.lighter(0.06), 2, 0.45, seed + 1);
}

void pine(cairo_t* cr, double x, double y, double s, const Color& green, bool snowy) {
    groundShadow(cr, x, y, s * 0.45);
    cairo_rectangle(cr, x - s * 0.07, y - s * 0.3, s * 0.14, s * 0.3);
    setSource(cr, Color::hex(0x6A4426));
    cairo_fill(cr);
    for (int tier = 0; tier < 3; ++tier) {
        double base = y - s * (0.25 + tier * 0.38), half = s * (0.5 - tier * 0.11), top = base - s * 0.6;
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, base);
        cairo_line_to(cr, x - half, base);
        cairo_close_path(cr);
        fillVertical(cr, top, base, green.lighter(0.15), green.darker(0.2));
        cairo_new_path(cr);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, base);
        cairo_line_to(cr, x, base);
        cairo_close_path(cr);
        setSource(cr, kBlack.withAlpha(0.12));
        cairo_fill(cr);
        if (snowy) {
            cairo_move_to(cr, x, top);
            cairo_line_to(cr, x + half * 0.42, top + s * 0.25);
            cairo_line_to(cr, x, top + s * 0.2);
            cairo_line_to(cr, x - half * 0.42, top + s * 0.25);
            cairo_close_path(cr);
            setSource(cr, Color::hex(0xF6FAFF));
            cairo_fill(cr);
        }
    }
}

void mushroom(cairo_t* cr, double x, double y, double s) {
    groundShadow(cr, x, y, s * 0.4);
    roundedRect(cr, x - s * 0.13, y - s * 0.5, s * 0.26, s * 0.5, s * 0.1);
    setSource(cr, Color::hex(0xFFF3DE));
    cairo_fill(cr);
    cairo_arc(cr, x, y - s * 0.45, s * 0.42, std::numbers::pi, 2 * std::numbers::pi);
    cairo_close_path(cr);
    fillVertical(cr, y - s * 0.9, y - s * 0.45, Color::hex(0xFF5A4A), Color::hex(0xC62828));
    cairo_new_path(cr);
    for (double dx : {-0.2, 0.05, 0.25}) circle(cr, x + dx * s, y - s * (0.62 + std::abs(dx) * 0.1), s * 0.07);
    setSource(cr, kWhite);
    cairo_fill(cr);
}

void hill(cairo_t* cr, double x, double y, double w, double h, const Color& colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / 2, h);
    cairo_arc(cr, 0, 0, 1, std::numbers::pi, 2 * std::numbers::pi);
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x - w / 2, y - h, x + w / 2, y);
    addStop(p, 0, colour.lighter(0.22));
    addStop(p, 0.6, colour);
    addStop(p, 1, colour.darker(0.18));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void rock(cairo_t* cr, double x, double y, double s, const Color& colour) {
    groundShadow(cr, x, y, s * 0.6);
    cairo_move_to(cr, x - s * 0.55, y);
    cairo_curve_to(cr, x - s * 0.6, y - s * 0.5, x - s * 0.2, y - s * 0.75, x + s * 0.1, y - s * 0.7);
    cairo_curve_to(cr, x + s * 0.5, y - s * 0.6, x + s * 0.62, y - s * 0.3, x + s * 0.55, y);
    cairo_close_path(cr);
    fillVertical(cr, y - s * 0.75, y, colour.lighter(0.2), colour.darker(0.25));
    cairo_new_path(cr);
}

void mountain(cairo_t* cr, double x, double y, double w, double h, const Color& rockColour) {
    double peakX = x + w * 0.05, peakY = y - h;
    cairo_move_to(cr, x - w / 2, y);
    cairo_line_to(cr, peakX - w * 0.04, peakY + h * 0.03);
    quadTo(cr, peakX, peakY - h * 0.02, peakX + w * 0.04, peakY + h * 0.03);
    cairo_line_to(cr, x + w / 2, y);
    cairo_close_path(cr);
    fillVertical(cr, peakY, y, rockColour.lighter(0.1), rockColour.darker(0.1));
    cairo_new_path(cr);
    // The shaded flank.
    cairo_move_to(cr, peakX, peakY);
    cairo_line_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w * 0.08, y);
    cairo_close_path(cr);
    setSource(cr, kBlack.withAlpha(0.16));
    cairo_fill(cr);
    // Snow cap with a ragged lower edge.
    double capY = peakY + h * 0.32, capHalf = w * 0.5 * 0.32;
    cairo_move_to(cr, peakX - w * 0.04, peakY + h * 0.03);
    quadTo(cr, peakX, peakY - h * 0.02, peakX + w * 0.04, peakY + h * 0.03);
    cairo_line_to(cr, peakX + capHalf, capY);
    cairo_line_to(cr, peakX + capHalf * 0.4, capY - h * 0.07);
    cairo_line_to(cr, peakX, capY + h * 0.02);
    cairo_line_to(cr, peakX - capHalf * 0.45, capY - h * 0.08);
    cairo_line_to(cr, peakX - capHalf, capY);
    cairo_close_path(cr);
    fillVertical(cr, peakY, capY, kWhite, Color::hex(0xDCE8F6));
    cairo_new_path(cr);
}

void cloud(cairo_t* cr, double x, double y, double s, std::uint64_t seed) {
    puffs(cr, x, y, s, Color::hex(0xFFFFFF).mix(Color::hex(0xE4F1FC), 0.3), 5, 1.1, seed);
}

void twinkle(cairo_t* cr, double x, double y, double s, double bright) {
    if (s > 7) {
        sparkle(cr, x, y, s, Color::hex(0xFFF6C0).withAlpha(bright));
    } else {
        circle(cr, x, y, s * 0.35);
        setSource(cr, kWhite.withAlpha(bright));
        cairo_fill(cr);
    }
}

void moon(cairo_t* cr, double x, double y, double r) {
    softShadow(cr, {x - r * 2, y - r * 2, r * 4, r * 4}, [&](cairo_t* c) {
        circle(c, x, y, r * 1.2);
        cairo_fill(c);
    }, Color::hex(0xFFF6D0, 0.5), r * 0.5);
    circle(cr, x, y, r);
    fillVertical(cr, y - r, y + r, Color::hex(0xFFFBE8), Color::hex(0xF2DE9A));
    cairo_new_path(cr);
    for (auto [dx, dy, cr2] : std::array<std::array<double, 3>, 3>{{{-0.3, -0.2, 0.18}, {0.25, 0.3, 0.12}, {0.35, -0.3, 0.09}}}) {
        circle(cr, x + dx * r, y + dy * r, cr2 * r);
        setSource(cr, Color::hex(0xE2C878, 0.6));
        cairo_fill(cr);
    }
}

void planet(cairo_t* cr, double x, double y, double r, const Color& colour) {
    glossyBall(cr, x, y, r, colour);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.28);
    circle(cr, 0, 0, r * 1.7);
    cairo_restore(cr);
    setSource(cr, Color::hex(0xFFE7A8, 0.85));
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
}

// One thing standing on the ground; drawn far (high) to near (low) so nearer ones overlap.
struct Prop {
    double height; // map height of its foot
    std::function<void(cairo_t*)> draw;
};

// How likely a prop of a band is at `h`: 1 inside [from, to], fading to 0 over `fade` outside.
double bandWeight(double h, double from, double to, double fade) {
    if (h < from) return std::clamp(1 - (from - h) / fade, 0.0, 1.0);
    if (h > to) return std::clamp(1 - (h - to) / fade, 0.0, 1.0);
    return 1;
}

// `count` props spread over [from - fade, to + fade], thinned by bandWeight.
template <typename Make>
void scatter(std::vector<Prop>& props, std::uint64_t seed, int count, double from, double to, double fade, Make make) {
    Random rng(seed);
    for (int i = 0; i < count; ++i) {
        double h = rng.uniform(std::max(0.0, from - fade), std::min(kSceneHeight, to + fade));
        double x = rng.uniform(-20, kWidth + 20);
        double size = rng.uniform(0.8, 1.25);
        std::uint64_t propSeed = rng.next();
        if (!rng.chance(bandWeight(h, from, to, fade))) continue;
        props.push_back({h, [=](cairo_t* cr) { make(cr, x, down(h), size, propSeed); }});
    }
}

std::vector<Prop> sceneProps() {
    std::vector<Prop> props;
    const std::array<Color, 4> petals{Color::hex(0xFFFFFF), Color::hex(0xFFE45C), Color::hex(0xFF8FC8), Color::hex(0xB9A2FF)};
    // Meadow.
    scatter(props, 1, 420, 0, 3600, 700, [petals](cairo_t* cr, double x, double y, double s, std::uint64_t seed) {
        flower(cr, x, y, 12 * s, petals[seed % petals.size()]);
    });
    scatter(props, 2, 300, 0, 4200, 600, [](cairo_t* cr, double x, double y, double s, std::uint64_t) {
        tuft(cr, x, y, 22 * s, Color::hex(0x5DB043));
    });
    scatter(props, 3, 60, 0, 3800, 500, [](cairo_t* cr, double x, double y, double s, std::uint64_t seed) {
        bush(cr, x, y, 60 * s, Color::hex(0x58B244), seed);
    });
    scatter(props, 4, 4, 600, 3200, 0, [](cairo_t* cr, double x, double y, double s, std::uint64_t) {
        pond(cr, x, y, 95 * s);
    });
    // Forest.
    scatter(props, 5, 120, 4200, 7800, 700, [](cairo_t* cr, double x, double y, double s, std::uint64_t seed) {
        roundTree(cr, x, y, 95 * s, Color::hex(seed % 3 == 0 ? 0x3E9E3E : 0x4DB04A), seed);
    });
    scatter(props, 6, 80, 4600, 8400, 600, [](cairo_t* cr, double x, double y, double s, std::uint64_t) {
        pine(cr, x, y, 110 * s, Color::hex(0x2E7D4F), false);
    });
    scatter(props, 7, 50, 4300, 7800, 300, [](cairo_t* cr, double x, double y, double s, std::uint64_t) {
        mushroom(cr, x, y, 34 * s);
    });
    // Hills.
    scatter(props, 8, 70, 8500, 11800, 400, [](cairo_t* cr, double x, double y, double s, std::uint64_t seed) {
        hill(cr, x, y, 380 * s, 150 * s, Color::hex(seed % 2 == 0 ? 0x9CCB5E : 0xB8CF70));
    });
    scatter(props, 9, 70, 8500, 11800, 400, [](cairo_t* cr, double x, double y, double s, std::uint64_t seed) {
        bush(cr, x, y, 44 * s, Color::hex(0x79B94A), seed);
    });
    scatter(props, 10, 60, 9500, 13500, 600, [](cairo_t* cr, double x, double y, double s, std::uint64_t) {
        rock(cr, x, y, 46 * s, Color::hex(0xA59E94));
    });
    // Mountains.
    scatter(props, 11, 46, 12400, 15200, 500, [](cairo_t* cr, double x, double y, double s, std::uint64_t seed) {
        mountain(cr, x, y, 380 * s, 300 * s, Color::hex(seed % 2 == 0 ? 0x8C9DB5 : 0x7D8FAA));
    });
    scatter(props, 12, 60, 12800, 15000, 500, [](cairo_t* cr, double x, double y, double s, std::uint64_t) {
        pine(cr, x, y, 80 * s, Color::hex(0x3A7A60), true);
    });
    // Clouds.
    scatter(props, 13, 90, 14800, 17600, 700, [](cairo_t* cr, double x, double y, double s, std::uint64_t seed) {
        cloud(cr, x, y, 150 * s, seed);
    });
    // Night sky: more stars the higher it gets.
    scatter(props, 14, 700, 18600, 20000, 1800, [](cairo_t* cr, double x, double y, double s, std::uint64_t seed) {
        twinkle(cr, x, y, seed % 9 == 0 ? 13 * s : 7 * s, 0.55 + (seed % 5) * 0.1);
    });
    props.push_back({19300, [](cairo_t* cr) { moon(cr, 520, down(19300), 70); }});
    props.push_back({18500, [](cairo_t* cr) { planet(cr, 160, down(18500), 38, Color::hex(0xFF9A6A)); }});
    props.push_back({19750, [](cairo_t* cr) { planet(cr, 130, down(19750), 24, Color::hex(0x7AD0FF)); }});
    std::stable_sort(props.begin(), props.end(), [](const Prop& a, const Prop& b) { return a.height > b.height; });
    return props;
}

} // namespace

void makeMapBackground(const Output& out) {
    std::vector<Prop> props = sceneProps();
    for (int strip = 0; strip < kStrips; ++strip) {
        Canvas c(kWidth, kStripHeight);
        cairo_t* cr = c.cr();
        // Strip n shows map heights 4000 n to 4000 (n + 1); its top row is the higher end.
        cairo_translate(cr, 0, -down(kStripHeight * (strip + 1.0)));
        paintGround(cr);
        paintPatches(cr);
        double low = kStripHeight * strip - 400, high = kStripHeight * (strip + 1.0) + 400;
        for (const Prop& p : props)
            if (p.height > low && p.height < high) p.draw(cr);
        out.jpg(c, strip == 0 ? "section/bg.jpg" : "section/bg_" + std::to_string(strip) + ".jpg");
    }
}

} // namespace art

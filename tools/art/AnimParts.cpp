#include "Art.h"
#include "Bubbles.h"
#include "Icons.h"
#include "Paint.h"
#include "Random.h"
#include "Shapes.h"
#include "SpriteSheet.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

// The pieces the animations (animal/*.csb, written by tools/anim) move about, all on one sheet.
// Frame names start with "anim_" so they never clash with the UI sheets in the frame cache.
namespace art {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Color kWood = Color::hex(0xB8692E);
constexpr Color kBand = Color::hex(0xFFC928);

struct Firework {
    const char* name; // the movement that shows it
    Color colour;
};
constexpr std::array<Firework, 5> kFireworks{{
    {"qingse", Color::hex(0x38E4F4)},
    {"honse", Color::hex(0xFF4646)},
    {"huangse", Color::hex(0xFFE43C)},
    {"lvse", Color::hex(0x5EEA4C)},
    {"zise", Color::hex(0xBA68FF)},
}};

Canvas drawn(int w, int h, const std::function<void(cairo_t*)>& paint) {
    Canvas c(w, h);
    paint(c.cr());
    return c;
}

// A soft disc of light: white hot in the middle, fading out through `colour`.
void glowDisc(cairo_t* cr, double size, const Color& colour, double core) {
    double m = size / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(m, m, 0, m, m, m);
    addStop(p, 0, kWhite);
    addStop(p, core, colour.lighter(0.5).withAlpha(0.9));
    addStop(p, 0.6, colour.withAlpha(0.45));
    addStop(p, 1, colour.withAlpha(0));
    circle(cr, m, m, m);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A thin bright ring with a glow of its colour, the shock wave of a burst.
void shockRing(cairo_t* cr, double size, const Color& colour) {
    double m = size / 2, r = m - 9;
    Painter ringPath = [&](cairo_t* c) {
        circle(c, m, m, r);
        cairo_set_line_width(c, 7);
        cairo_stroke(c);
    };
    softShadow(cr, {0, 0, size, size}, ringPath, colour.withAlpha(0.9), 5);
    circle(cr, m, m, r);
    setSource(cr, colour.lighter(0.6));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// A curved piece of a bubble's shell, lit like the bubble it came from.
void shard(cairo_t* cr, const Color& colour) {
    cairo_move_to(cr, 3, 10);
    cairo_curve_to(cr, 9, 2, 20, 1, 27, 5);
    cairo_line_to(cr, 21, 15);
    cairo_curve_to(cr, 17, 20, 11, 24, 6, 26);
    cairo_close_path(cr);
    fillVertical(cr, 2, 26, colour.lighter(0.5), colour.darker(0.15));
    strokeKeep(cr, colour.darker(0.45), 1.6);
    cairo_new_path(cr);
    specular(cr, 12, 9, 5, 2.5, 0.8);
}

// A tapering trail with a hot head, pointing right: the bone's rotation aims it.
void streak(cairo_t* cr, const Color& colour) {
    const double w = 72, h = 20, m = h / 2;
    cairo_pattern_t* tail = cairo_pattern_create_linear(0, 0, w - 8, 0);
    addStop(tail, 0, colour.withAlpha(0));
    addStop(tail, 1, colour.lighter(0.3));
    cairo_move_to(cr, 0, m);
    cairo_line_to(cr, w - 10, m - 4.5);
    cairo_line_to(cr, w - 10, m + 4.5);
    cairo_close_path(cr);
    cairo_set_source(cr, tail);
    cairo_fill(cr);
    cairo_pattern_destroy(tail);
    cairo_pattern_t* head = cairo_pattern_create_radial(w - 10, m, 0, w - 10, m, 10);
    addStop(head, 0, kWhite);
    addStop(head, 0.45, colour.lighter(0.4));
    addStop(head, 1, colour.withAlpha(0));
    circle(cr, w - 10, m, 10);
    cairo_set_source(cr, head);
    cairo_fill(cr);
    cairo_pattern_destroy(head);
}

// A fog puff: overlapping discs, white on top and blue-grey underneath, with a soft shadow.
void fogPuff(cairo_t* cr, std::uint64_t seed) {
    const double w = 420, h = 260;
    Random rng(seed);
    std::array<std::array<double, 3>, 9> discs{};
    for (std::size_t i = 0; i < discs.size(); ++i) {
        double along = (static_cast<double>(i) + 0.5) / static_cast<double>(discs.size());
        double lift = std::sin(along * kPi);
        double r = 40 + 42 * lift * rng.uniform(0.75, 1.1);
        discs[i] = {70 + along * 280, 190 - r * 0.55 - 20 * lift + rng.uniform(-8, 8), r};
    }
    Painter body = [&](cairo_t* c) {
        for (const auto& d : discs) circle(c, d[0], d[1], d[2]);
        cairo_fill(c);
    };
    softShadow(cr, {0, 0, w, h}, body, Color::hex(0x6C8CB8, 0.4), 12, 0, 10);
    for (const auto& d : discs) circle(cr, d[0], d[1], d[2]);
    fillVertical(cr, 40, 240, kWhite, Color::hex(0xD6E4F6));
    cairo_new_path(cr);
}

// The standing fog over the map's next region, painted whole so the map draws two images rather
// than dozens of overlapping puffs: an opaque body (a renderer copies it and skips what lies
// under it) and, cut from the same painting, the hem below it where the lowest puffs thin out. The
// hem starts a few rows up, under the body, so however a renderer scales and filters its top edge
// no seam shows.
constexpr int kFogWidth = 640, kFogBodyHeight = 1180, kFogHemHeight = 300, kFogOverlap = 8;
constexpr Color kFogBase = Color::hex(0xDCE7F5);

Canvas fogBank() {
    Canvas bank(kFogWidth, kFogBodyHeight + kFogHemHeight);
    cairo_t* cr = bank.cr();
    cairo_rectangle(cr, 0, 0, kFogWidth, kFogBodyHeight);
    setSource(cr, kFogBase);
    cairo_fill(cr);
    // Under the hem's puffs a mist that thins out, so no straight edge shows between them.
    cairo_rectangle(cr, 0, kFogBodyHeight, kFogWidth, 160);
    fillVertical(cr, kFogBodyHeight, kFogBodyHeight + 160, kFogBase, kFogBase.withAlpha(0));
    Random rng(720);
    // From the top down, so lower banks lie in front; the last row's discs end above the bottom.
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 4; ++column) {
            const double size = rng.uniform(1.45, 1.7);
            const double x = -300 + 270 * column + (row % 2 ? 120 : 0) + rng.uniform(-30, 30);
            const double y = -260 + 146 * row + rng.uniform(-20, 20);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, size, size);
            fogPuff(cr, 900 + static_cast<std::uint64_t>(row * 4 + column));
            cairo_restore(cr);
        }
    }
    return bank;
}

// Rows [top, top + height) of `image`.
Canvas cut(const Canvas& image, int top, int height) {
    Canvas part(image.width(), height);
    cairo_set_source_surface(part.cr(), image.surface(), 0, -top);
    cairo_paint(part.cr());
    return part;
}

void addFogBank(SpriteSheet& pieces, const Output& out) {
    const Canvas bank = fogBank();
    Canvas body = cut(bank, 0, kFogBodyHeight);
    // Not one pixel left see-through, whatever the blending rounded.
    cairo_set_operator(body.cr(), CAIRO_OPERATOR_DEST_OVER);
    setSource(body.cr(), kFogBase);
    cairo_paint(body.cr());
    SpriteSheet::writeWhole(out, "animal/fogbank", "anim_fog_body.png", body);
    pieces.add("anim_fog_hem.png", cut(bank, kFogBodyHeight - kFogOverlap, kFogHemHeight + kFogOverlap));
}

void chestBody(cairo_t* cr) {
    softShadow(cr, {0, 0, 190, 104}, [](cairo_t* c) {
        roundedRect(c, 18, 8, 154, 84, 12);
        cairo_fill(c);
    }, kBlack.withAlpha(0.4), 6, 0, 6);
    roundedRect(cr, 18, 8, 154, 84, 12);
    fillVertical(cr, 8, 92, kWood, kWood.darker(0.3));
    strokeKeep(cr, kWood.darker(0.5), 4);
    cairo_new_path(cr);
    for (double x : {40.0, 138.0}) {
        cairo_rectangle(cr, x, 10, 14, 80);
        fillVertical(cr, 10, 90, kBand.lighter(0.2), kBand.darker(0.25));
        cairo_new_path(cr);
    }
    roundedRect(cr, 80, 14, 30, 36, 6);
    fillVertical(cr, 14, 50, kBand.lighter(0.3), kBand.darker(0.3));
    strokeKeep(cr, Color::hex(0x7A4A00), 2.5);
    cairo_new_path(cr);
    circle(cr, 95, 28, 5);
    setSource(cr, Color::hex(0x4A2A00));
    cairo_fill(cr);
}

// The closed lid; its bottom edge (the hinge) is the canvas's bottom row.
void chestLid(cairo_t* cr) {
    cairo_move_to(cr, 18, 66);
    cairo_curve_to(cr, 18, 4, 172, 4, 172, 66);
    cairo_close_path(cr);
    fillVertical(cr, 20, 66, kWood.lighter(0.25), kWood);
    strokeKeep(cr, kWood.darker(0.5), 4);
    cairo_save(cr);
    cairo_clip(cr);
    for (double x : {40.0, 138.0}) {
        cairo_rectangle(cr, x, 0, 14, 70);
        fillVertical(cr, 10, 66, kBand.lighter(0.3), kBand);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

// The lid tipped back, seen from inside; its hinge is the bottom row too.
void chestLidOpen(cairo_t* cr) {
    cairo_move_to(cr, 22, 86);
    cairo_line_to(cr, 34, 6);
    cairo_line_to(cr, 156, 6);
    cairo_line_to(cr, 168, 86);
    cairo_close_path(cr);
    fillVertical(cr, 6, 86, kWood.darker(0.2), kWood.darker(0.55));
    strokeKeep(cr, kWood.darker(0.6), 4);
    cairo_new_path(cr);
    for (double x : {44.0, 134.0}) {
        double lean = x < 95 ? 4 : -4;
        cairo_move_to(cr, x - 2, 86);
        cairo_line_to(cr, x + lean, 6);
        cairo_line_to(cr, x + lean + 12, 6);
        cairo_line_to(cr, x + 12, 86);
        cairo_close_path(cr);
        setSource(cr, kBand.darker(0.2));
        cairo_fill(cr);
    }
}

// The gold heaped in the open chest, shining.
void chestGold(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_radial(90, 40, 0, 90, 40, 90);
    addStop(p, 0, Color::hex(0xFFF6B0, 0.95));
    addStop(p, 1, Color::hex(0xFFD040, 0));
    ellipse(cr, 90, 40, 90, 38);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 5; ++i) goldCoin(cr, 46 + i * 22, 44 - (i % 2) * 8, 30);
}

// Long and short rays of light fanning out of a bright core.
void lightRays(cairo_t* cr, double size) {
    double m = size / 2;
    Random rng(55);
    cairo_pattern_t* fade = cairo_pattern_create_radial(m, m, 0, m, m, m);
    addStop(fade, 0, Color::hex(0xFFFBE0, 1));
    addStop(fade, 0.3, Color::hex(0xFFE878, 0.6));
    addStop(fade, 1, Color::hex(0xFFD040, 0));
    for (int i = 0; i < 16; ++i) {
        double a = 2 * kPi * i / 16, reach = m * (i % 2 == 0 ? 1.0 : rng.uniform(0.55, 0.75));
        double half = i % 2 == 0 ? 0.09 : 0.06;
        cairo_move_to(cr, m, m);
        cairo_line_to(cr, m + reach * std::cos(a - half), m + reach * std::sin(a - half));
        cairo_line_to(cr, m + reach * std::cos(a + half), m + reach * std::sin(a + half));
        cairo_close_path(cr);
    }
    circle(cr, m, m, m * 0.26);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
}

// A soft halo ring round a ready bubble.
void halo(cairo_t* cr, double size, const Color& colour) {
    double m = size / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(m, m, m * 0.55, m, m, m);
    addStop(p, 0, colour.withAlpha(0));
    addStop(p, 0.45, colour.withAlpha(0.85));
    addStop(p, 1, colour.withAlpha(0));
    circle(cr, m, m, m);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void addBurstPieces(SpriteSheet& sheet) {
    for (int id = 1; id <= 7; ++id) {
        Color c = bubbleColor(id);
        std::string n = std::to_string(id);
        sheet.add("anim_flash_" + n + ".png", drawn(96, 96, [&](cairo_t* cr) { glowDisc(cr, 96, c, 0.25); }));
        sheet.add("anim_ring_" + n + ".png", drawn(100, 100, [&](cairo_t* cr) { shockRing(cr, 100, c); }));
        sheet.add("anim_shard_" + n + ".png", drawn(30, 28, [&](cairo_t* cr) { shard(cr, c); }));
        sheet.add("anim_drop_" + n + ".png", drawn(22, 22, [&](cairo_t* cr) { glossyBall(cr, 11, 11, 9, c); }));
    }
    sheet.add("anim_spark.png", drawn(44, 44, [](cairo_t* cr) { sparkle(cr, 22, 22, 20, Color::hex(0xFFF6C8)); }));
}

void addFireworkPieces(SpriteSheet& sheet) {
    for (const Firework& f : kFireworks) {
        std::string n = f.name;
        sheet.add("anim_streak_" + n + ".png", drawn(72, 20, [&](cairo_t* cr) { streak(cr, f.colour); }));
        sheet.add("anim_bloom_" + n + ".png", drawn(160, 160, [&](cairo_t* cr) { glowDisc(cr, 160, f.colour, 0.12); }));
    }
}

void addLauncherPieces(SpriteSheet& sheet) {
    const Color sky = Color::hex(0x9CD8FF);
    sheet.add("anim_launcher_ring.png", drawn(220, 220, [&](cairo_t* cr) { shockRing(cr, 220, sky); }));
    sheet.add("anim_launcher_glow.png", drawn(240, 240, [&](cairo_t* cr) { halo(cr, 240, sky); }));
    sheet.add("anim_halo.png", drawn(92, 92, [](cairo_t* cr) { halo(cr, 92, Color::hex(0xFFFBE8)); }));
}

void addRewardPieces(SpriteSheet& sheet) {
    sheet.add("anim_coin.png", drawn(60, 60, [](cairo_t* cr) { goldCoin(cr, 30, 30, 56); }));
}

// The map's fog and chest, on a sheet of their own: play never holds them.
void addMapPieces(SpriteSheet& sheet, const Output& out) {
    for (int i = 1; i <= 3; ++i)
        sheet.add("anim_fog_" + std::to_string(i) + ".png",
                  drawn(420, 260, [&](cairo_t* cr) { fogPuff(cr, 700 + static_cast<std::uint64_t>(i)); }));
    sheet.add("anim_chest_body.png", drawn(190, 104, chestBody));
    sheet.add("anim_chest_lid.png", drawn(190, 68, chestLid));
    sheet.add("anim_chest_lid_open.png", drawn(190, 88, chestLidOpen));
    sheet.add("anim_chest_gold.png", drawn(180, 70, chestGold));
    sheet.add("anim_rays.png", drawn(360, 360, [](cairo_t* cr) { lightRays(cr, 360); }));
    addFogBank(sheet, out);
}

} // namespace

void makeAnimParts(const Output& out) {
    SpriteSheet play("animal/fx");
    addBurstPieces(play);
    addFireworkPieces(play);
    addLauncherPieces(play);
    addRewardPieces(play);
    play.write(out);
    SpriteSheet map("animal/mapfx");
    addMapPieces(map, out);
    map.write(out);
}

} // namespace art

#include "SpriteSheet.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

namespace art {

namespace {
// Clear pixels between frames, so that filtering never bleeds one frame into the next.
constexpr int kPadding = 2;
constexpr int kSheetWidth = 1024;

struct Placement {
    int x, y, w, h;
};
void writeAtlas(const Output& out, const std::string& sheet, const std::map<std::string, Placement>& placed) {
    std::filesystem::path json = out.assets / (sheet + ".json");
    std::ofstream file(json);
    file << "{\"image\": \"" << sheet << ".png\", \"frames\": {";
    const char* separator = "\n";
    for (const auto& [name, p] : placed) {
        file << separator << "  \"" << name << "\": {\"x\": " << p.x << ", \"y\": " << p.y << ", \"w\": " << p.w
             << ", \"h\": " << p.h << "}";
        separator = ",\n";
    }
    file << "\n}}\n";
    if (!file) throw std::runtime_error("cannot write " + json.string());
}
} // namespace

void SpriteSheet::add(std::string frame, Canvas image) { frames_.push_back({std::move(frame), std::move(image)}); }

void SpriteSheet::write(const Output& out) const {
    // Tallest first, left to right on shelves.
    std::vector<const Frame*> order;
    for (const Frame& f : frames_) order.push_back(&f);
    std::stable_sort(order.begin(), order.end(),
                     [](const Frame* a, const Frame* b) { return a->image.height() > b->image.height(); });
    std::map<std::string, Placement> placed;
    int x = kPadding, y = kPadding, shelf = 0;
    for (const Frame* f : order) {
        int w = f->image.width(), h = f->image.height();
        if (w + 2 * kPadding > kSheetWidth) throw std::runtime_error("frame " + f->name + " is wider than its sheet");
        if (x + w + kPadding > kSheetWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        placed[f->name] = {x, y, w, h};
        x += w + kPadding;
        shelf = std::max(shelf, h);
    }
    int height = y + shelf + kPadding;

    Canvas sheet(kSheetWidth, height);
    for (const Frame* f : order) {
        const Placement& p = placed[f->name];
        cairo_set_source_surface(sheet.cr(), f->image.surface(), p.x, p.y);
        cairo_paint(sheet.cr());
    }
    out.png(sheet, name_ + ".png");
    writeAtlas(out, name_, placed);
}

void SpriteSheet::writeWhole(const Output& out, const std::string& name, const std::string& frame, const Canvas& image) {
    out.png(image, name + ".png");
    writeAtlas(out, name, {{frame, {0, 0, image.width(), image.height()}}});
}

} // namespace art

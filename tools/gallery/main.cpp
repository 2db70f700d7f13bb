// Draws every texture, sprite frame and animation of the game into contact-sheet PNGs, to review
// the art: hexpop-gallery [--assets DIR] OUTDIR
#include "ContactSheet.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/backend/sdl/Sdl.h"
#include "engine/core/Director.h"
#include "engine/platform/Files.h"
#include "engine/platform/View.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/SpriteSheet.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int kStagesPerMovement = 8;

std::vector<std::string> resources(const std::string& root, const std::vector<std::string>& extensions) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        for (const auto& ext : extensions)
            if (entry.path().extension() == ext) found.push_back(fs::relative(entry.path(), root).string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Fills pages named <prefix>-<n>.png with one cell per (name, picture).
class PageWriter {
public:
    PageWriter(std::string outDir, std::string prefix) : outDir_(std::move(outDir)), prefix_(std::move(prefix)) {}
    // A full page is written out first; writing runs a frame, which drains the autorelease
    // pool, so the new picture is held through it.
    void add(const std::string& name, hx::Node* picture) {
        hx::RefPtr<hx::Node> held(picture);
        if (sheet_ && sheet_->full()) flush();
        if (!sheet_) sheet_ = std::make_unique<ContactSheet>(prefix_ + " " + std::to_string(pages_ + 1));
        sheet_->add(name, picture);
    }
    void flush(int frames = 1) {
        if (!sheet_ || sheet_->empty()) return;
        std::string path = outDir_ + "/" + prefix_ + "-" + std::to_string(++pages_) + ".png";
        if (sheet_->save(path, frames)) std::printf("%s\n", path.c_str());
        sheet_.reset();
    }

private:
    std::string outDir_, prefix_;
    std::unique_ptr<ContactSheet> sheet_;
    int pages_ = 0;
};

void galleryOfTextures(const std::string& root, const std::string& out) {
    PageWriter pages(out, "textures");
    for (const auto& path : resources(root, {".png", ".jpg"}))
        if (hx::Sprite* sprite = hx::Sprite::create(path)) pages.add(path, sprite);
    pages.flush();
}

void galleryOfFrames(const std::string& root, const std::string& out) {
    for (const auto& sheet : resources(root, {".json"})) hx::SpriteSheet::load(sheet);
    PageWriter pages(out, "frames");
    for (const auto& name : hx::SpriteFrameCache::instance().frameNames())
        pages.add(name, hx::Sprite::createWithSpriteFrameName(name));
    pages.flush();
}

// An armature playing `movement`, run on for `frames` frames and held there.
hx::Armature* armatureAt(const std::string& name, const std::string& movement, int frames) {
    hx::Armature* armature = hx::Armature::create(name);
    if (!armature) return nullptr;
    armature->getAnimation().play(movement, 0);
    for (int i = 0; i < frames; ++i) armature->update(1.0f / 60);
    armature->getAnimation().pause();
    return armature;
}

// One row per movement: its stages at evenly spaced moments, side by side.
void galleryOfAnimations(const std::string& root, const std::string& out) {
    auto& manager = hx::ArmatureDataManager::instance();
    for (const auto& file : resources(root + "/animal", {".csb"})) manager.addArmatureFile("animal/" + file);
    for (const auto& name : manager.armatureNames()) {
        PageWriter pages(out, "anim-" + name);
        for (const auto& movement : manager.getArmatureData(name)->movements) {
            int frames = std::max(1, static_cast<int>(movement.duration * 60 / movement.frameRate));
            for (int stage = 0; stage < kStagesPerMovement; ++stage) {
                int at = frames * stage / (kStagesPerMovement - 1);
                pages.add(movement.name + " @" + std::to_string(at), armatureAt(name, movement.name, at));
            }
        }
        pages.flush();
    }
}
} // namespace

int main(int argc, char** argv) {
    std::string assets = "assets", out;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) assets = argv[++i];
        else out = arg;
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: hexpop-gallery [--assets DIR] OUTDIR\n");
        return 2;
    }
    fs::create_directories(out);
    hx::Files::instance().setResourceRoot(assets);
    hx::sdl::installDecoders();
    hx::Size page{ContactSheet::kCell * ContactSheet::kColumns, ContactSheet::kCell * ContactSheet::kRows + 60};
    hx::Director::instance().setView(hx::View::create("gallery", page));
    galleryOfTextures(assets, out);
    galleryOfFrames(assets, out);
    galleryOfAnimations(assets, out);
    hx::Director::instance().reset();
    return 0;
}

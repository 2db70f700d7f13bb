// Any bytes as a layout file. Images and frames are looked up among the layout test fixtures
// with real decoding, so inputs can build whole trees; each tree is then cloned and described,
// as the level map and the driver do.
#include "engine/backend/sdl/Sdl.h"
#include "engine/core/Inspection.h"
#include "engine/core/Ref.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
void describeTree(const hx::Node* node) {
    hx::Inspection out;
    node->describe(out);
    for (const hx::Node* child : node->getChildren()) describeTree(child);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hx::log::setStderrLevel(hx::log::Level::Error);
    hx::Files::instance().setResourceRoot(std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures/layouts");
    hx::sdl::installDecoders();
    hx::Texture* sheet = hx::TextureCache::instance().load("sheet.png");
    if (sheet) hx::SpriteFrameCache::instance().addFrame("nice.png", hx::SpriteFrame::create(sheet, {0, 0, 16, 16}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (hx::Widget* root = hx::LayoutLoader::loadFromText(text, "fuzz.csb")) {
        describeTree(root);
        if (hx::Widget* copy = root->clone()) describeTree(copy);
    }
    hx::AutoreleasePool::drain();
    return 0;
}

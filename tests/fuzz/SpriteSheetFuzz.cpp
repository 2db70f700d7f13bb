// Any bytes as a sprite-sheet atlas. Images are looked up among the test fixtures with real
// decoding, so inputs reach the frame checks.
#include "engine/backend/sdl/Sdl.h"
#include "engine/core/Ref.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/SpriteSheet.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hx::log::setStderrLevel(hx::log::Level::Error);
    hx::Files::instance().setResourceRoot(std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures");
    hx::sdl::installDecoders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    hx::SpriteSheet::loadFromText(text, "fuzz.json");
    // Nothing carries over to the next input, and the paths that failed are not kept piling up.
    hx::SpriteFrameCache::instance().clear();
    hx::TextureCache::instance().clear();
    hx::AutoreleasePool::drain();
    return 0;
}

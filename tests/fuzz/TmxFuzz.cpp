// Any bytes as a level map. External tilesets are looked up among the TMX test fixtures, so
// inputs can reach the .tsx reader and the resource-root check.
#include "engine/core/Ref.h"
#include "engine/platform/Files.h"
#include "engine/tilemap/TileMap.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hx::Files::instance().setResourceRoot(std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures/tmx");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    if (hx::TileMap* map = hx::TileMap::createFromXml(xml, "level.tmx")) {
        // Read every cell, so that a layer shorter than its declared size would show up.
        if (const hx::TileLayer* layer = map->getLayer("layer"))
            for (int y = 0; y < layer->height(); ++y)
                for (int x = 0; x < layer->width(); ++x) (void)layer->tileAt(x, y);
    }
    hx::AutoreleasePool::drain();
    return 0;
}

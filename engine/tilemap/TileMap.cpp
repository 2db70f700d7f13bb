/*
 * Loads a map from a resource file or from text and holds the result for lookups. The text goes to
 * tmx::readMap, which does all the parsing and checking; init then takes over its geometry,
 * tilesets and layers. Here tmx::Error stops being an exception and becomes a log line and a false
 * result.
 */
#include "engine/tilemap/TileMap.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/tilemap/TmxError.h"
#include "engine/tilemap/TmxReader.h"

#include <algorithm>

namespace hx {

namespace {
constexpr const char* kLogTag = "TileMap";
}

TileMap* TileMap::create(const std::string& resourcePath) {
    const Files& files = Files::instance();
    // Regular files only: reading a folder makes the file stream throw.
    const auto xml = files.exists(resourcePath) ? files.readText(resourcePath) : std::nullopt;
    if (!xml) {
        log::error(kLogTag, "cannot read the map %s", resourcePath.c_str());
        return nullptr;
    }
    return createFromXml(*xml, resourcePath);
}

TileMap* TileMap::createFromXml(const std::string& xml, const std::string& resourcePath) {
    return makeRef<TileMap>(xml, resourcePath);
}

bool TileMap::init(const std::string& xml, const std::string& resourcePath) {
    try {
        tmx::MapContents contents = tmx::readMap(xml, resourcePath);
        // Reached only when the whole map was read, so a refused one leaves the members at their
        // defaults.
        geometry_ = contents.geometry;
        tilesets_ = std::move(contents.tilesets);
        layers_ = std::move(contents.layers);
        return true;
    } catch (const tmx::Error& error) {
        // Other exceptions, such as a failed allocation, pass through.
        log::error(kLogTag, "%s: %s", resourcePath.c_str(), error.what());
        return false;
    }
}

const TileLayer* TileMap::getLayer(const std::string& name) const {
    auto found = std::find_if(layers_.begin(), layers_.end(), [&](const TileLayer& layer) { return layer.name() == name; });
    return found == layers_.end() ? nullptr : &*found;
}

} // namespace hx

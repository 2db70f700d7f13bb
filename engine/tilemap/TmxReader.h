#pragma once

#include "engine/tilemap/TileMap.h"

#include <string>
#include <vector>

namespace hx::tmx {

struct MapContents {
    MapGeometry geometry;
    std::vector<Tileset> tilesets;
    std::vector<TileLayer> layers;
};

// Throws tmx::Error, saying what is wrong, when the map is damaged, too large or refers to a
// file it may not read.
MapContents readMap(const std::string& xml, const std::string& mapPath);

} // namespace hx::tmx
